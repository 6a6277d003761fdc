-- A real street, name or neighbourhood did not fit the customer's columns
-- (a 72-letter avenue stopped at 41 letters, "(11) 98765-4321" at 14): the
-- columns grow, never shrink. A wider varchar rewrites no row, and a program
-- of an earlier version, which cuts texts to the old sizes, keeps working.
-- The views reading these columns are kept as they were: taken down before
-- the change and made again from their own text afterwards, with their
-- options, owner and grants.
DO $$
DECLARE
    alvo record;
    v record;
    g record;
    mudar text := '';
BEGIN
    FOR alvo IN
        SELECT c.column_name, c.character_maximum_length AS atual, n.largura
          FROM (VALUES ('razaosocialnome', 100), ('logradouro', 100), ('complemento', 60),
                       ('bairro', 60), ('pontoreferencia', 100), ('telefone', 20), ('celular', 20)) n (coluna, largura)
          JOIN information_schema.columns c
            ON c.table_schema = current_schema() AND c.table_name = 'cliente' AND c.column_name = n.coluna
         WHERE c.data_type = 'character varying' AND c.character_maximum_length < n.largura
    LOOP
        mudar := mudar || CASE WHEN mudar = '' THEN '' ELSE ', ' END ||
                 format('ALTER COLUMN %I TYPE varchar(%s)', alvo.column_name, alvo.largura);
    END LOOP;
    IF mudar = '' THEN
        RETURN;
    END IF;

    CREATE TEMP TABLE cliente_visoes_refeitas ON COMMIT DROP AS
    WITH RECURSIVE dep (oid, nivel) AS (
        SELECT r.ev_class, 1
          FROM pg_depend d
          JOIN pg_rewrite r ON r.oid = d.objid
         WHERE d.classid = 'pg_rewrite'::regclass AND d.refobjid = 'cliente'::regclass
           AND r.ev_class <> 'cliente'::regclass
        UNION
        SELECT r.ev_class, dep.nivel + 1
          FROM dep
          JOIN pg_depend d ON d.refobjid = dep.oid AND d.classid = 'pg_rewrite'::regclass
          JOIN pg_rewrite r ON r.oid = d.objid
         WHERE r.ev_class <> dep.oid)
    SELECT c.oid, c.relkind, format('%I.%I', n.nspname, c.relname) AS nome, pg_get_viewdef(c.oid) AS definicao,
           c.reloptions AS opcoes, pg_get_userbyid(c.relowner) AS dono, c.relacl AS acl, max(dep.nivel) AS nivel
      FROM dep
      JOIN pg_class c ON c.oid = dep.oid
      JOIN pg_namespace n ON n.oid = c.relnamespace
     GROUP BY c.oid, c.relkind, n.nspname, c.relname, c.reloptions, c.relowner, c.relacl;

    IF EXISTS (SELECT 1 FROM cliente_visoes_refeitas WHERE relkind <> 'v') THEN
        RAISE EXCEPTION 'uma visão materializada lê a tabela cliente: alargar as colunas à mão';
    END IF;

    FOR v IN SELECT * FROM cliente_visoes_refeitas ORDER BY nivel DESC LOOP
        EXECUTE format('DROP VIEW IF EXISTS %s', v.nome);
    END LOOP;

    EXECUTE 'ALTER TABLE cliente ' || mudar;

    FOR v IN SELECT * FROM cliente_visoes_refeitas ORDER BY nivel, oid LOOP
        EXECUTE format('CREATE VIEW %s%s AS %s', v.nome,
                       CASE WHEN v.opcoes IS NULL THEN '' ELSE ' WITH (' || array_to_string(v.opcoes, ', ') || ')' END,
                       v.definicao);
        EXECUTE format('ALTER VIEW %s OWNER TO %I', v.nome, v.dono);
        FOR g IN
            SELECT a.privilege_type, a.is_grantable,
                   CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE quote_ident(pg_get_userbyid(a.grantee)) END AS quem
              FROM aclexplode(v.acl) a
             WHERE a.grantee <> (SELECT relowner FROM pg_class WHERE oid = v.nome::regclass)
        LOOP
            EXECUTE format('GRANT %s ON %s TO %s%s', g.privilege_type, v.nome, g.quem,
                           CASE WHEN g.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END);
        END LOOP;
    END LOOP;
END
$$;
