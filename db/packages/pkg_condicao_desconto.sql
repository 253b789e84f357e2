-- PKG_CONDICAO_DESCONTO: the discounts a payment condition grants an order
-- and their ceilings; the stand-in reads them from one row per condition
-- (none: no discount and no ceiling).
CREATE SCHEMA IF NOT EXISTS pkg_condicao_desconto;
CREATE TABLE IF NOT EXISTS pkg_condicao_desconto.desconto (
    sequencial_condicao_pagamento numeric PRIMARY KEY,
    desconto_promocional numeric DEFAULT 0,
    desconto_promocional_ate numeric DEFAULT 0,
    desconto_especial numeric DEFAULT 0,
    desconto_especial_ate numeric DEFAULT 0,
    desconto_financeiro numeric DEFAULT 0,
    desconto_financeiro_ate numeric DEFAULT 0
);

CREATE OR REPLACE FUNCTION pkg_condicao_desconto.valor(p_condicao numeric, p_coluna text) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT (to_jsonb(d) ->> p_coluna)::numeric FROM pkg_condicao_desconto.desconto d
                      WHERE d.sequencial_condicao_pagamento = p_condicao), 0)
$$;

DO $$
DECLARE
    f text;
BEGIN
    FOREACH f IN ARRAY ARRAY['desconto_promocional', 'desconto_promocional_ate', 'desconto_especial',
                             'desconto_especial_ate', 'desconto_financeiro', 'desconto_financeiro_ate'] LOOP
        EXECUTE format(
            'CREATE OR REPLACE FUNCTION pkg_condicao_desconto.%I(p_empresa numeric, p_representante numeric, '
            'p_cliente numeric, p_especie numeric, p_condicao numeric) RETURNS numeric LANGUAGE sql STABLE AS '
            '$f$ SELECT pkg_condicao_desconto.valor(p_condicao, %L) $f$', f, f);
    END LOOP;
END $$;
