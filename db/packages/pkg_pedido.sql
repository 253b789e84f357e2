-- PKG_PEDIDO: order routines of the host.
CREATE SCHEMA IF NOT EXISTS pkg_pedido;

-- Card payment links: the amount to pre-authorise, its refresh and the
-- notification of a new link.
CREATE OR REPLACE FUNCTION pkg_pedido.atualiza_perc_pre_autorizacao(p_sequencial_pedido numeric) RETURNS void
LANGUAGE sql AS $$
    UPDATE vorta_ven.pedido p
       SET valor_pre_autorizacao = (SELECT round(sum(i.quantidade * i.valor_unitario), 2)
                                      FROM vorta_ven.item_pedido i
                                     WHERE i.sequencial_pedido = p.sequencial_pedido)
     WHERE p.sequencial_pedido = p_sequencial_pedido
       AND p.valor_pre_autorizacao IS NULL
$$;

CREATE OR REPLACE FUNCTION pkg_pedido.busca_valor_pre_autorizacao(p_sequencial_pedido numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT valor_pre_autorizacao FROM vorta_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido
$$;

CREATE OR REPLACE FUNCTION pkg_pedido.inserir_notificacao_link_pgto(p_sequencial_pedido numeric) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO vorta_ven.notificacao_link_pgto (sequencial_pedido) VALUES (p_sequencial_pedido)
$$;
