-- The quantity a ticket validation covers (the ticket report sums it); a
-- validation stored before it existed counts one.
ALTER TABLE ticketvalidacao
    ADD COLUMN IF NOT EXISTS quantidade numeric(10,3) DEFAULT 1;
