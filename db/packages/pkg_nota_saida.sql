-- PKG_NOTA_SAIDA: invoice routines of the host.
CREATE SCHEMA IF NOT EXISTS pkg_nota_saida;

-- The billing date a company's invoices are issued on: the date tests set
-- for the company, else the server's date.
CREATE TABLE IF NOT EXISTS pkg_nota_saida.data_faturamento_empresa (
    codigo_empresa numeric PRIMARY KEY,
    data timestamp(0) NOT NULL
);

CREATE OR REPLACE FUNCTION pkg_nota_saida.data_faturamento(p_codigo_empresa numeric) RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT data FROM pkg_nota_saida.data_faturamento_empresa
                      WHERE codigo_empresa = p_codigo_empresa),
                    date_trunc('day', compat.sysdate()))::timestamp(0)
$$;
