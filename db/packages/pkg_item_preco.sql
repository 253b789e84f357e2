-- PKG_ITEM_PRECO: quantities in the unit a price table negotiates.
CREATE SCHEMA IF NOT EXISTS pkg_item_preco;

-- The quantity in the negotiated unit: one to one unless a factor is set
-- for the product.
CREATE TABLE IF NOT EXISTS pkg_item_preco.fator (
    sequencial_produto numeric PRIMARY KEY,
    fator numeric NOT NULL
);

-- The order list calls the function once per item. A body that read the
-- table would run as a query of its own on every call; a body that is one
-- expression of its arguments is inlined into the calling statement. So
-- the body is written from the table, and written again whenever the table
-- changes.
CREATE OR REPLACE FUNCTION pkg_item_preco.escreve_calcula_fator() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    fatores text;
BEGIN
    SELECT string_agg(format('WHEN %s THEN %s', f.sequencial_produto, f.fator), ' '
                      ORDER BY f.sequencial_produto)
      INTO fatores
      FROM pkg_item_preco.fator f;
    EXECUTE format($f$CREATE OR REPLACE FUNCTION pkg_item_preco.calcula_fator(
                           p_sequencial_produto numeric, p_quantidade numeric)
                       RETURNS numeric LANGUAGE sql STABLE AS %L$f$,
                   'SELECT coalesce(p_quantidade, 0) * '
                   || CASE WHEN fatores IS NULL THEN '1::numeric'
                           ELSE 'CASE p_sequencial_produto ' || fatores || ' ELSE 1::numeric END' END);
END $$;
DO $$ BEGIN PERFORM pkg_item_preco.escreve_calcula_fator(); END $$;

CREATE OR REPLACE FUNCTION pkg_item_preco.fator_alterado() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_item_preco.escreve_calcula_fator();
    RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER fator_alterado AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON pkg_item_preco.fator
    FOR EACH STATEMENT EXECUTE FUNCTION pkg_item_preco.fator_alterado();

-- The same quantity as the item entry asks for it, by price table.
CREATE OR REPLACE FUNCTION pkg_item_preco.calcula_fator(p_sequencial_tabela_preco numeric,
    p_sequencial_produto numeric, p_quantidade numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT pkg_item_preco.calcula_fator(p_sequencial_produto, p_quantidade)
$$;
