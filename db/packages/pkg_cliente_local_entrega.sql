-- PKG_CLIENTE: the text of a client's delivery place (0: the client's own address).
CREATE SCHEMA IF NOT EXISTS pkg_cliente;

CREATE OR REPLACE FUNCTION pkg_cliente.retorna_local_entrega(p_codigo_cliente numeric, p_sequencial_local numeric)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN coalesce(p_sequencial_local, 0) = 0
                THEN (SELECT c.endereco || ' - ' || c.bairro || ' - ' || c.cidade || '/' || c.uf
                        FROM vorta_fin.cliente c WHERE c.codigo_cliente = p_codigo_cliente)
                ELSE (SELECT l.endereco || ', ' || l.numero || ' - ' || l.bairro || ' - ' || l.cidade || '/' || l.uf
                        FROM vorta_fin.local_entrega l
                       WHERE l.codigo_cliente = p_codigo_cliente AND l.sequencial_local_entrega = p_sequencial_local)
           END
$$;
