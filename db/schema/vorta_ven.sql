-- Schema VORTA_VEN: sales: orders, items, load lists, parameters.
CREATE SCHEMA vorta_ven;

-- Order categories; a category with ATIVA = 0 is switched off.
CREATE TABLE vorta_ven.categoria_pedido (
    sequencial_categoria_pedido numeric PRIMARY KEY,
    ativa numeric(1) NOT NULL DEFAULT 1
);

-- Entities (clients, representatives, carriers); ATIVA 1 = active.
CREATE TABLE vorta_ven.entidade (
    id_entidade numeric PRIMARY KEY,
    ativa numeric(1)
);

-- Card payment links: what the outside-service clients read and write of
-- an order, its items and the card-transaction history.
CREATE TABLE IF NOT EXISTS vorta_ven.pedido (
    sequencial_pedido numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.pedido
    ADD COLUMN IF NOT EXISTS numero_pedido numeric,
    ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric,
    ADD COLUMN IF NOT EXISTS data_entrega timestamp(0),
    ADD COLUMN IF NOT EXISTS data_alteracao timestamp(0),
    ADD COLUMN IF NOT EXISTS situacao varchar(1),
    ADD COLUMN IF NOT EXISTS cartao_situacao varchar(1),
    ADD COLUMN IF NOT EXISTS id_link varchar(100),
    ADD COLUMN IF NOT EXISTS url_link varchar(500),
    ADD COLUMN IF NOT EXISTS order_number_link varchar(100),
    ADD COLUMN IF NOT EXISTS valor_pre_autorizacao numeric(15,2);

CREATE TABLE IF NOT EXISTS vorta_ven.item_pedido (
    sequencial_item_pedido numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.item_pedido
    ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
    ADD COLUMN IF NOT EXISTS codigo_produto numeric,
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade_peso numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade_expedido numeric(15,3),
    ADD COLUMN IF NOT EXISTS valor_unitario numeric(15,4),
    ADD COLUMN IF NOT EXISTS embalagem varchar(1);

CREATE SEQUENCE IF NOT EXISTS vorta_ven.sq_historico_transacao_cartao;
CREATE TABLE IF NOT EXISTS vorta_ven.historico_transacao_cartao (
    id_historico_transacao_cartao numeric PRIMARY KEY,
    sequencial_pedido numeric NOT NULL,
    operacao varchar(1),
    data timestamp(0),
    data_evento timestamp(0),
    vigencia_autorizacao timestamp(0),
    valor numeric(15,2),
    status numeric(2),
    bandeira varchar(50),
    codigo_autorizacao varchar(50),
    link_preautorizacao varchar(500)
);

-- Payment-link notifications the order package queues.
CREATE TABLE IF NOT EXISTS vorta_ven.notificacao_link_pgto (
    sequencial_pedido numeric NOT NULL,
    data timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);

-- Registry check of a load list's clients: load lists, the order's load
-- list, clients and registry situation, and what the categories ask.
ALTER TABLE vorta_ven.categoria_pedido
    ADD COLUMN IF NOT EXISTS consulta_sit_cliente_sefaz numeric(1),
    ADD COLUMN IF NOT EXISTS gerar_nota_remessa numeric(1);
CREATE TABLE IF NOT EXISTS vorta_ven.romaneio (
    sequencial_romaneio numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.romaneio ADD COLUMN IF NOT EXISTS local_expedicao varchar(1);
ALTER TABLE vorta_ven.pedido
    ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
    ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric,
    ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric,
    ADD COLUMN IF NOT EXISTS local_expedicao varchar(1),
    ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
    ADD COLUMN IF NOT EXISTS codigo_cliente_remessa numeric,
    ADD COLUMN IF NOT EXISTS situacao_sefaz_expedicao varchar(1),
    ADD COLUMN IF NOT EXISTS situacao_sefaz_remessa varchar(1);
