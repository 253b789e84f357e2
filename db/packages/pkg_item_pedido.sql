-- PKG_ITEM_PEDIDO: the value of an order item and the items waiting for a
-- price release.
CREATE SCHEMA IF NOT EXISTS pkg_item_pedido;

-- The item's value: weighed quantity of an expedited weight item, else its
-- quantity (unit items by the piece), at the unit price, in cents.
CREATE OR REPLACE FUNCTION pkg_item_pedido.calcular_valor_total(
    p_expedido numeric, p_tipo_unidade varchar, p_quantidade_peso numeric, p_valor_unitario numeric,
    p_quantidade_expedido numeric, p_quantidade numeric, p_peso_medio numeric, p_unidade_peso varchar,
    p_unidade varchar, p_peso_liquido numeric, p_codigo_pais numeric, p_codigo_indice numeric,
    p_moeda_estrangeira numeric, p_casas numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT round(CASE WHEN p_expedido = 1 AND coalesce(p_quantidade_peso, 0) <> 0 AND p_tipo_unidade = 'P'
                      THEN p_quantidade_peso
                      WHEN p_expedido = 1 AND coalesce(p_quantidade_expedido, 0) <> 0
                      THEN p_quantidade_expedido
                      ELSE coalesce(p_quantidade, 0) END * coalesce(p_valor_unitario, 0),
                 coalesce(p_casas, 2)::integer)
$$;

-- Items waiting for a price release, per order, as tests and the demo set them.
CREATE TABLE IF NOT EXISTS pkg_item_pedido.aguardando_liberacao (
    sequencial_pedido numeric PRIMARY KEY,
    quantidade numeric NOT NULL
);
CREATE OR REPLACE FUNCTION pkg_item_pedido.aguardando_liberacao_preco(
    p_sequencial_pedido numeric, p_sequencial_tabela_preco numeric, p_codigo_empresa numeric,
    p_codigo_cliente numeric, p_sequencial_condicao_pagamento numeric, p_data_emissao timestamp,
    p_sequencial_regiao_venda numeric, p_codigo_representante numeric, p_id_especie_cobranca numeric,
    p_id_secao_comercial numeric, p_quantidade_prevista numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT quantidade FROM pkg_item_pedido.aguardando_liberacao
                      WHERE sequencial_pedido = p_sequencial_pedido), 0)
$$;
