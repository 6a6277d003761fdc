-- The consumer's name typed on a counter or delivery order, offered on the receipt.
ALTER TABLE entrega ADD COLUMN IF NOT EXISTS nomecliente varchar(100);
