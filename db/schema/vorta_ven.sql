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

-- Certificate and guide printing: products and their certificate
-- composition, the invoice items and their batches, the order items'
-- production batches, the load list's vehicle and seal, the company's print
-- parameters, and the items typed for a stand-alone certificate.
CREATE TABLE IF NOT EXISTS vorta_ven.produto (
    sequencial_produto numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.produto
    ADD COLUMN IF NOT EXISTS codigo_produto numeric,
    ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(200),
    ADD COLUMN IF NOT EXISTS descricao_certificado varchar(200),
    ADD COLUMN IF NOT EXISTS especie_volume varchar(30),
    ADD COLUMN IF NOT EXISTS embalagem varchar(30),
    ADD COLUMN IF NOT EXISTS quantidade_embalagem numeric(15,3),
    ADD COLUMN IF NOT EXISTS sif numeric,
    ADD COLUMN IF NOT EXISTS comestivel numeric(1);
CREATE TABLE IF NOT EXISTS vorta_ven.composicao_certificado (
    sequencial_produto numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.composicao_certificado
    ADD COLUMN IF NOT EXISTS descricao varchar(200),
    ADD COLUMN IF NOT EXISTS fator_quantidade numeric(15,4),
    ADD COLUMN IF NOT EXISTS percentual_peso numeric(7,4);
CREATE TABLE IF NOT EXISTS vorta_ven.item_saida_produto (
    id_item_saida_produto numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.item_saida_produto
    ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric,
    ADD COLUMN IF NOT EXISTS sequencial_produto numeric,
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,3);
CREATE TABLE IF NOT EXISTS vorta_ven.item_saida_produto_lote (
    id_item_saida_produto_lote numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.item_saida_produto_lote
    ADD COLUMN IF NOT EXISTS id_item_saida_produto numeric,
    ADD COLUMN IF NOT EXISTS peso numeric(15,3);
CREATE TABLE IF NOT EXISTS vorta_ven.item_pedido_lote (
    id_item_pedido_lote numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.item_pedido_lote ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric;
ALTER TABLE vorta_ven.pedido ADD COLUMN IF NOT EXISTS observacao_certificado varchar(4000);
ALTER TABLE vorta_ven.romaneio
    ADD COLUMN IF NOT EXISTS codigo_veiculo numeric,
    ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10),
    ADD COLUMN IF NOT EXISTS placa_carreta varchar(10),
    ADD COLUMN IF NOT EXISTS placa_carreta2 varchar(10),
    ADD COLUMN IF NOT EXISTS data_saida timestamp(0),
    ADD COLUMN IF NOT EXISTS numero_lacre varchar(60);
CREATE TABLE IF NOT EXISTS vorta_ven.parametros (
    codigo_empresa numeric PRIMARY KEY
);
ALTER TABLE vorta_ven.parametros
    ADD COLUMN IF NOT EXISTS imprime_dados_certificado numeric(1),
    ADD COLUMN IF NOT EXISTS soma_frete_nota numeric(1);
-- The stand-alone certificate's items, each session its own.
CREATE TABLE IF NOT EXISTS vorta_ven.temp_certificado_avulsa_rows (
    sessao text NOT NULL DEFAULT compat.session_key(),
    sequencial_produto numeric,
    peso numeric(15,3),
    volume numeric(15,3),
    natureza varchar(30)
);
CREATE OR REPLACE VIEW vorta_ven.temp_certificado_avulsa AS
    SELECT sequencial_produto, peso, volume, natureza
      FROM vorta_ven.temp_certificado_avulsa_rows
     WHERE sessao = compat.session_key()
    WITH CHECK OPTION;
