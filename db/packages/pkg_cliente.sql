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

-- The client's credit as the finance area works it out: its limit, its
-- financial debt and the value of its pending orders. Tests and the demo
-- set each figure in the table below (a client without a row has the limit
-- of its register and no debt); a row with FALHA makes every figure of that
-- client fail, as an unreachable finance server does.
CREATE TABLE IF NOT EXISTS pkg_cliente.credito (
    codigo_cliente numeric PRIMARY KEY,
    limite_credito numeric(15,2),
    valor_debito numeric(15,2),
    pedidos_pendentes numeric(15,2),
    falha varchar(200)
);
CREATE OR REPLACE FUNCTION pkg_cliente.credito_de(p_codigo_cliente numeric)
RETURNS pkg_cliente.credito
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v pkg_cliente.credito;
BEGIN
    SELECT * INTO v FROM pkg_cliente.credito WHERE codigo_cliente = p_codigo_cliente;
    IF FOUND AND v.falha IS NOT NULL THEN
        RAISE EXCEPTION 'ORA-20020: %', v.falha;
    END IF;
    IF NOT FOUND THEN
        v.codigo_cliente := p_codigo_cliente;
        SELECT c.limite_credito INTO v.limite_credito FROM vorta_fin.cliente c
         WHERE c.codigo_cliente = p_codigo_cliente;
    END IF;
    RETURN v;
END;
$$;
CREATE OR REPLACE FUNCTION pkg_cliente.limite_credito(p_codigo_cliente numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT (pkg_cliente.credito_de(p_codigo_cliente)).limite_credito $$;
CREATE OR REPLACE FUNCTION pkg_cliente.valor_debito(p_codigo_cliente numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT coalesce((pkg_cliente.credito_de(p_codigo_cliente)).valor_debito, 0) $$;
CREATE OR REPLACE FUNCTION pkg_cliente.pedidos_pendentes(
    p_codigo_cliente numeric, p_sequencial_pedido numeric, p_opcao numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT coalesce((pkg_cliente.credito_de(p_codigo_cliente)).pedidos_pendentes, 0) $$;
