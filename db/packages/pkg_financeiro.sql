-- PKG_FINANCEIRO: due dates moved past days without business.
CREATE SCHEMA IF NOT EXISTS pkg_financeiro;

-- Holidays of a company (every company when CODIGO_EMPRESA is NULL).
CREATE TABLE IF NOT EXISTS pkg_financeiro.feriado (
    codigo_empresa numeric,
    data date NOT NULL
);
-- The date itself when it is a working day, else the next one.
CREATE OR REPLACE FUNCTION pkg_financeiro.vencimento_prorrogado(p_codigo_empresa numeric, p_data timestamp)
RETURNS timestamp(0)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    d date := p_data::date;
BEGIN
    WHILE extract(isodow FROM d) > 5
          OR EXISTS (SELECT FROM pkg_financeiro.feriado f
                      WHERE f.data = d AND (f.codigo_empresa IS NULL OR f.codigo_empresa = p_codigo_empresa)) LOOP
        d := d + 1;
    END LOOP;
    RETURN d::timestamp(0);
END $$;
