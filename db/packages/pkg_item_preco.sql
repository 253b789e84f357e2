-- PKG_ITEM_PRECO: quantities in the unit a price table negotiates.
CREATE SCHEMA IF NOT EXISTS pkg_item_preco;

-- The quantity in the negotiated unit: one to one unless a factor is set
-- for the product.
CREATE TABLE IF NOT EXISTS pkg_item_preco.fator (
    sequencial_produto numeric PRIMARY KEY,
    fator numeric NOT NULL
);
CREATE OR REPLACE FUNCTION pkg_item_preco.calcula_fator(p_sequencial_produto numeric, p_quantidade numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(p_quantidade, 0) * coalesce((SELECT fator FROM pkg_item_preco.fator
                                                  WHERE sequencial_produto = p_sequencial_produto), 1)
$$;

-- The same quantity as the item entry asks for it, by price table.
CREATE OR REPLACE FUNCTION pkg_item_preco.calcula_fator(p_sequencial_tabela_preco numeric,
    p_sequencial_produto numeric, p_quantidade numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT pkg_item_preco.calcula_fator(p_sequencial_produto, p_quantidade)
$$;
