-- One marketplace order row per store and platform order id: the receiver
-- and the import rely on it to never make the same order twice. A database
-- that already holds repeated rows stops here with the rows named, so support
-- can keep one row per order; the step runs again at the next start.
DO $$
DECLARE
    repetidos text;
BEGIN
    SELECT string_agg(format('loja %s, pedido %s (linhas %s)', codintegracaodeliveryloja, id_externo, codigos), '; '
                      ORDER BY codintegracaodeliveryloja, id_externo)
      INTO repetidos
      FROM (SELECT codintegracaodeliveryloja, id_externo,
                   string_agg(codintegracaodeliverypedido::text, ', ' ORDER BY codintegracaodeliverypedido) AS codigos
              FROM integracaodeliverypedido
             WHERE codintegracaodeliveryloja IS NOT NULL AND id_externo IS NOT NULL
             GROUP BY codintegracaodeliveryloja, id_externo
            HAVING count(*) > 1) d;
    IF repetidos IS NOT NULL THEN
        RAISE EXCEPTION 'Pedidos de marketplace repetidos na mesma loja: %. Mantenha uma linha por pedido em integracaodeliverypedido e abra o programa de novo.', repetidos;
    END IF;
    CREATE UNIQUE INDEX IF NOT EXISTS integracaodeliverypedido_loja_id_externo_uidx
        ON integracaodeliverypedido (codintegracaodeliveryloja, id_externo);
END
$$;
