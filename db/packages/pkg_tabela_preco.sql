-- PKG_TABELA_PRECO: the prices of one product in a price table, as the
-- order entry reads them. The stand-in keeps one row of prices per table
-- and product; a product without a row is sold at no price at all.
CREATE SCHEMA IF NOT EXISTS pkg_tabela_preco;

CREATE TABLE IF NOT EXISTS pkg_tabela_preco.preco (
    sequencial_tabela_preco numeric NOT NULL,
    sequencial_produto numeric NOT NULL,
    venda_liberada numeric DEFAULT 1,
    preco_minimo numeric DEFAULT 0,
    preco_minimo_tabela numeric DEFAULT 0,
    preco_tabela numeric DEFAULT 0,
    preco_liberado numeric DEFAULT 0,
    peso_minimo_negociado numeric DEFAULT 0,
    preco_acordo numeric DEFAULT 0,
    preco_promocao numeric DEFAULT 0,
    preco_maximo numeric DEFAULT 0,
    tabela_preco_base numeric DEFAULT 0,
    numero_tabela_base varchar(20),
    sequencial_produto_base numeric,
    preco_base numeric DEFAULT 0,
    preco_fifo numeric DEFAULT 0,
    PRIMARY KEY (sequencial_tabela_preco, sequencial_produto)
);

CREATE OR REPLACE FUNCTION pkg_tabela_preco.ppl_tabela_preco(
    p_seq_tabela_preco numeric, p_seq_produto numeric, p_codigo_empresa numeric, p_codigo_cliente numeric,
    p_seq_condicao_pagamento numeric, p_data timestamp, p_sequencial_linha numeric,
    p_sequencial_regiao_venda numeric, p_codigo_representante numeric, p_seq_especie_cobranca numeric,
    p_id_secao_comercial numeric, p_peso numeric, p_quantidade_prevista numeric,
    p_sequencial_item_pedido numeric, p_id_campanha_fifo numeric)
RETURNS TABLE (venda_liberada numeric, preco_minimo numeric, preco_minimo_tabela numeric,
    preco_tabela numeric, preco_liberado numeric, peso_minimo_negociado numeric, preco_acordo numeric,
    preco_promocao numeric, preco_maximo numeric, tabela_preco_base numeric, numero_tabela_base varchar,
    sequencial_produto_base numeric, preco_base numeric, preco_fifo numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(p.venda_liberada, 0), coalesce(p.preco_minimo, 0), coalesce(p.preco_minimo_tabela, 0),
           coalesce(p.preco_tabela, 0), coalesce(p.preco_liberado, 0), coalesce(p.peso_minimo_negociado, 0),
           coalesce(p.preco_acordo, 0), coalesce(p.preco_promocao, 0), coalesce(p.preco_maximo, 0),
           coalesce(p.tabela_preco_base, 0), p.numero_tabela_base, p.sequencial_produto_base,
           coalesce(p.preco_base, 0), coalesce(p.preco_fifo, 0)
      FROM (SELECT 1) one
      LEFT JOIN pkg_tabela_preco.preco p
        ON p.sequencial_tabela_preco = p_seq_tabela_preco AND p.sequencial_produto = p_seq_produto
$$;

-- PKG_SALDO_ESTOQUE: the stock still free for sale of a material in a
-- warehouse; the stand-in reads one balance row per warehouse and material.
CREATE SCHEMA IF NOT EXISTS pkg_saldo_estoque;
CREATE TABLE IF NOT EXISTS pkg_saldo_estoque.saldo (
    codigo_almoxarifado numeric NOT NULL,
    codigo_material numeric NOT NULL,
    quantidade numeric NOT NULL DEFAULT 0,
    peso numeric NOT NULL DEFAULT 0,
    PRIMARY KEY (codigo_almoxarifado, codigo_material)
);
CREATE OR REPLACE FUNCTION pkg_saldo_estoque.ppl_saldo_disponivel(p_codigo_empresa numeric,
    p_codigo_almoxarifado numeric, p_codigo_material numeric, p_data timestamp, p_data_embarque timestamp DEFAULT NULL)
RETURNS TABLE (qtde_disponivel_producao numeric, peso_disponivel_producao numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(s.quantidade, 0), coalesce(s.peso, 0)
      FROM (SELECT 1) one
      LEFT JOIN pkg_saldo_estoque.saldo s
        ON s.codigo_almoxarifado = p_codigo_almoxarifado AND s.codigo_material = p_codigo_material
$$;
CREATE OR REPLACE FUNCTION pkg_saldo_estoque.ppl_saldo_comercial_disponivel(p_codigo_almoxarifado numeric,
    p_codigo_material numeric, p_data timestamp, p_data_embarque timestamp DEFAULT NULL)
RETURNS TABLE (quantidade_disponivel numeric, peso_disponivel numeric)
LANGUAGE sql STABLE AS $$
    SELECT s.qtde_disponivel_producao, s.peso_disponivel_producao
      FROM pkg_saldo_estoque.ppl_saldo_disponivel(NULL, p_codigo_almoxarifado, p_codigo_material, p_data,
                                                  p_data_embarque) s
$$;

-- PKG_DISPONIBILIDADE_PRODUTO: the sales quota still free for a product.
CREATE SCHEMA IF NOT EXISTS pkg_disponibilidade_produto;
CREATE TABLE IF NOT EXISTS pkg_disponibilidade_produto.cota (
    codigo_empresa numeric NOT NULL,
    sequencial_produto numeric NOT NULL,
    disponivel numeric NOT NULL DEFAULT 0,
    PRIMARY KEY (codigo_empresa, sequencial_produto)
);
CREATE OR REPLACE FUNCTION pkg_disponibilidade_produto.estoque_disponivel_cota(p_codigo_empresa numeric,
    p_sequencial_produto numeric, p_sequencial_regiao_venda numeric, p_sequencial_setor_venda numeric,
    p_data timestamp, p_id_campanha_fifo numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT disponivel FROM pkg_disponibilidade_produto.cota
                      WHERE codigo_empresa = p_codigo_empresa AND sequencial_produto = p_sequencial_produto), 0)
$$;

-- The item's commission in the order's table: none unless one is set.
CREATE TABLE IF NOT EXISTS pkg_pedido.comissao_produto (
    sequencial_tabela_preco numeric NOT NULL,
    sequencial_produto numeric NOT NULL,
    comissao numeric,
    PRIMARY KEY (sequencial_tabela_preco, sequencial_produto)
);
CREATE OR REPLACE FUNCTION pkg_pedido.comissao(p_sequencial_pedido numeric, p_sequencial_produto numeric,
    p_sequencial_tabela_preco numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT comissao FROM pkg_pedido.comissao_produto
     WHERE sequencial_tabela_preco = p_sequencial_tabela_preco AND sequencial_produto = p_sequencial_produto
$$;

-- PKG_ITEM_PEDIDO.PESO_MEDIO: the average weight of the product's stock.
CREATE OR REPLACE FUNCTION pkg_item_pedido.peso_medio(p_sequencial_produto numeric, p_codigo_empresa numeric,
    p_data timestamp, p_codigo_almoxarifado numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT peso_medio_estoque FROM vorta_ven.produto WHERE sequencial_produto = p_sequencial_produto
$$;
