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

-- Load lists: one order one loading position earlier or later within its
-- list, trading places with its neighbour; nothing moves past either end.
-- The list's row is locked first.
CREATE OR REPLACE FUNCTION pkg_pedido.move_ordem_carregamento(
    p_sequencial_romaneio numeric, p_sequencial_pedido numeric, p_passo integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_ordem numeric;
    v_vizinho numeric;
BEGIN
    -- Moves on one list wait for each other: each reads the positions the
    -- one before it left.
    PERFORM 1 FROM vorta_ven.romaneio WHERE sequencial_romaneio = p_sequencial_romaneio FOR UPDATE;
    SELECT ordem_carregamento INTO v_ordem FROM vorta_ven.pedido
     WHERE sequencial_pedido = p_sequencial_pedido AND sequencial_romaneio = p_sequencial_romaneio;
    IF v_ordem IS NULL THEN
        RETURN;
    END IF;
    SELECT sequencial_pedido INTO v_vizinho FROM vorta_ven.pedido
     WHERE sequencial_romaneio = p_sequencial_romaneio AND ordem_carregamento = v_ordem + p_passo
     ORDER BY sequencial_pedido LIMIT 1;
    IF v_vizinho IS NULL THEN
        RETURN;
    END IF;
    UPDATE vorta_ven.pedido SET ordem_carregamento = v_ordem WHERE sequencial_pedido = v_vizinho;
    UPDATE vorta_ven.pedido SET ordem_carregamento = v_ordem + p_passo
     WHERE sequencial_pedido = p_sequencial_pedido;
END;
$$;

CREATE OR REPLACE FUNCTION pkg_pedido.adianta_ordem_carregamento(
    p_sequencial_romaneio numeric, p_sequencial_pedido numeric) RETURNS void
LANGUAGE sql AS $$
    SELECT pkg_pedido.move_ordem_carregamento(p_sequencial_romaneio, p_sequencial_pedido, -1)
$$;

CREATE OR REPLACE FUNCTION pkg_pedido.retarda_ordem_carregamento(
    p_sequencial_romaneio numeric, p_sequencial_pedido numeric) RETURNS void
LANGUAGE sql AS $$
    SELECT pkg_pedido.move_ordem_carregamento(p_sequencial_romaneio, p_sequencial_pedido, 1)
$$;

-- The due dates of an order's instalments: the delivery date plus each
-- instalment's days of the payment condition, as "dd/mm/yyyy" in order.
CREATE OR REPLACE FUNCTION pkg_pedido.vencimento_titulos(
    p_data_entrega timestamp, p_sequencial_condicao_pagamento numeric, p_codigo_empresa numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT string_agg(to_char(p_data_entrega::date + p.dias::integer, 'DD/MM/YYYY'), ' - ' ORDER BY p.dias)
      FROM vorta_ven.parcela_condicao p
     WHERE p.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento
$$;

-- Cancelling an order; an order listed in cancelamento_recusado is refused
-- with its message, as the real package refuses one it may not cancel.
CREATE TABLE IF NOT EXISTS pkg_pedido.cancelamento_recusado (
    sequencial_pedido numeric PRIMARY KEY,
    mensagem text NOT NULL
);

CREATE OR REPLACE FUNCTION pkg_pedido.cancelar(
    p_sequencial_pedido numeric, p_data timestamp, p_sequencial_motivo numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_mensagem text;
BEGIN
    SELECT mensagem INTO v_mensagem FROM pkg_pedido.cancelamento_recusado
     WHERE sequencial_pedido = p_sequencial_pedido;
    IF v_mensagem IS NOT NULL THEN
        RAISE EXCEPTION 'ORA-20001: %', v_mensagem;
    END IF;
    UPDATE vorta_ven.pedido
       SET situacao = 'C', data_cancelamento = p_data, sequencial_motivo_cancelamento = p_sequencial_motivo,
           usuario_cancelamento = compat.session_user_upper()
     WHERE sequencial_pedido = p_sequencial_pedido;
END;
$$;

-- Moving an order to another company: a copy with its items in the
-- destination, remembering where it came from, and the source cancelled.
CREATE OR REPLACE FUNCTION pkg_pedido.mover_pedido_empresa(
    p_sequencial_pedido_origem numeric, p_codigo_empresa_destino numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_novo numeric := nextval('vorta_ven.sq_pedido');
BEGIN
    INSERT INTO vorta_ven.pedido
    SELECT (jsonb_populate_record(NULL::vorta_ven.pedido,
                to_jsonb(p) || jsonb_build_object('sequencial_pedido', v_novo,
                    'codigo_empresa', p_codigo_empresa_destino, 'codigo_empresa_movido', p.codigo_empresa,
                    'situacao_movido', p.situacao))).*
      FROM vorta_ven.pedido p
     WHERE p.sequencial_pedido = p_sequencial_pedido_origem;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ORA-20001: Pedido % não encontrado.', p_sequencial_pedido_origem;
    END IF;
    INSERT INTO vorta_ven.item_pedido
    SELECT (jsonb_populate_record(NULL::vorta_ven.item_pedido,
                to_jsonb(i) || jsonb_build_object('sequencial_item_pedido', nextval('vorta_ven.sq_item_pedido'),
                    'sequencial_pedido', v_novo))).*
      FROM vorta_ven.item_pedido i
     WHERE i.sequencial_pedido = p_sequencial_pedido_origem;
    UPDATE vorta_ven.pedido
       SET situacao = 'C', data_cancelamento = compat.sysdate(), sequencial_motivo_cancelamento = 1
     WHERE sequencial_pedido = p_sequencial_pedido_origem;
END;
$$;

-- Closing an order: the validation answers with the text a test left for the
-- order (or for every order, sequencial_pedido null); null lets it close.
CREATE TABLE IF NOT EXISTS pkg_pedido.resposta_validar_pedido (
    sequencial_pedido numeric,
    mensagem varchar(250) NOT NULL
);

CREATE OR REPLACE FUNCTION pkg_pedido.validar_pedido(p_sequencial_pedido numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT mensagem FROM pkg_pedido.resposta_validar_pedido
     WHERE sequencial_pedido = p_sequencial_pedido OR sequencial_pedido IS NULL
     ORDER BY sequencial_pedido NULLS LAST LIMIT 1
$$;

-- The distribution of an approved, distributed main order becomes one child
-- order per store column in use with a quantity, carrying that column's
-- quantities; a main order whose items went out whole is cancelled. Nothing
-- happens twice: an order that has child orders keeps them.
CREATE OR REPLACE FUNCTION pkg_pedido.gera_pedido_distribuicao_rede(p_sequencial_pedido numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_pedido vorta_ven.pedido%ROWTYPE;
    v_cliente numeric;
    v_filho numeric;
    v_sobra numeric;
BEGIN
    SELECT * INTO v_pedido FROM vorta_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido;
    IF NOT FOUND OR nvl(v_pedido.distribuicao_rede, 0) <> 1 OR v_pedido.situacao IS DISTINCT FROM 'A'
       OR EXISTS (SELECT 1 FROM vorta_ven.pedido WHERE sequencial_pedido_origem = p_sequencial_pedido) THEN
        RETURN;
    END IF;
    FOR n IN 1..50 LOOP
        EXECUTE format('SELECT max(d.codigo_cliente_%s) FROM vorta_ven.pedido_distribuicao_rede d'
                       '  JOIN vorta_ven.item_pedido i ON i.sequencial_item_pedido = d.sequencial_item_pedido'
                       ' WHERE i.sequencial_pedido = $1 AND nvl(d.quantidade_%s, 0) > 0', n, n)
            INTO v_cliente USING p_sequencial_pedido;
        CONTINUE WHEN v_cliente IS NULL;
        v_filho := nextval('vorta_ven.sq_pedido');
        INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao,
            data_entrega, sequencial_categoria_pedido, codigo_cliente, codigo_representante,
            sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca,
            sequencial_regiao_venda, situacao, fechado, situacao_sintegra, usuario_digitacao,
            sequencial_pedido_origem, distribuicao_rede)
        SELECT v_filho, v_filho, codigo_empresa, data_emissao, data_entrega, sequencial_categoria_pedido,
               v_cliente, codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento,
               id_especie_cobranca, sequencial_regiao_venda, 'A', 1, situacao_sintegra, usuario_digitacao,
               p_sequencial_pedido, 0
          FROM vorta_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido;
        EXECUTE format('INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,'
                       '       sequencial_produto, codigo_produto, quantidade, valor_unitario, tipo_unidade_medida)'
                       ' SELECT nextval(''vorta_ven.sq_item_pedido''), $2, i.sequencial_produto, i.codigo_produto,'
                       '        d.quantidade_%s, i.valor_unitario, i.tipo_unidade_medida'
                       '   FROM vorta_ven.pedido_distribuicao_rede d'
                       '   JOIN vorta_ven.item_pedido i ON i.sequencial_item_pedido = d.sequencial_item_pedido'
                       '  WHERE i.sequencial_pedido = $1 AND d.codigo_cliente_%s = $3'
                       '    AND nvl(d.quantidade_%s, 0) > 0', n, n, n)
            USING p_sequencial_pedido, v_filho, v_cliente;
    END LOOP;
    SELECT sum(i.quantidade) - nvl(sum((SELECT sum(f.quantidade)
                                          FROM vorta_ven.item_pedido f
                                          JOIN vorta_ven.pedido c ON c.sequencial_pedido = f.sequencial_pedido
                                         WHERE c.sequencial_pedido_origem = p_sequencial_pedido
                                           AND f.sequencial_produto = i.sequencial_produto)), 0)
      INTO v_sobra
      FROM vorta_ven.item_pedido i WHERE i.sequencial_pedido = p_sequencial_pedido;
    IF EXISTS (SELECT 1 FROM vorta_ven.pedido WHERE sequencial_pedido_origem = p_sequencial_pedido)
       AND nvl(v_sobra, 0) <= 0 THEN
        UPDATE vorta_ven.pedido SET situacao = 'C', data_cancelamento = compat.sysdate()
         WHERE sequencial_pedido = p_sequencial_pedido;
    END IF;
END;
$$;

-- Reopening a distributed main order removes the child orders it generated.
CREATE OR REPLACE FUNCTION pkg_pedido.desfaz_pedido_distrib_rede(p_sequencial_pedido numeric) RETURNS void
LANGUAGE sql AS $$
    DELETE FROM vorta_ven.item_pedido
     WHERE sequencial_pedido IN (SELECT sequencial_pedido FROM vorta_ven.pedido
                                  WHERE sequencial_pedido_origem = p_sequencial_pedido);
    DELETE FROM vorta_ven.pedido WHERE sequencial_pedido_origem = p_sequencial_pedido
$$;

-- Who holds the order or the load list that another session waited for
-- (compat.usuario_bloqueio).
CREATE OR REPLACE FUNCTION pkg_pedido.usuario_bloqueio_pedido(p_sequencial_pedido numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT compat.usuario_bloqueio('vorta_ven.pedido'::regclass, p.xmax) FROM vorta_ven.pedido p
     WHERE p.sequencial_pedido = p_sequencial_pedido
$$;

CREATE OR REPLACE FUNCTION pkg_pedido.usuario_bloqueio_romaneio(p_sequencial_romaneio numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT compat.usuario_bloqueio('vorta_ven.romaneio'::regclass, r.xmax) FROM vorta_ven.romaneio r
     WHERE r.sequencial_romaneio = p_sequencial_romaneio
$$;
