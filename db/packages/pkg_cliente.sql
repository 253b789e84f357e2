-- PKG_CLIENTE: the name a company shows for a client.
CREATE SCHEMA IF NOT EXISTS pkg_cliente;

-- The corporate name when the company's parameters ask for it ('R'), else
-- the trade name (the corporate name when the client has none).
CREATE OR REPLACE FUNCTION pkg_cliente.retorna_nome_cliente(p_codigo_cliente numeric, p_codigo_empresa numeric)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN (SELECT tipo_nome_cliente FROM vorta_ven.parametros WHERE codigo_empresa = p_codigo_empresa) = 'R'
                THEN c.razao_social
                ELSE coalesce(c.nome_fantazia, c.razao_social) END
      FROM vorta_fin.cliente c
     WHERE c.codigo_cliente = p_codigo_cliente
$$;
