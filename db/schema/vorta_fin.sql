-- Schema VORTA_FIN: finance.
CREATE SCHEMA vorta_fin;

-- Charging species with their card integration, and the receivables of an
-- order (card payment links).
CREATE TABLE IF NOT EXISTS vorta_fin.especie_cobranca (
    id_especie_cobranca numeric PRIMARY KEY
);
ALTER TABLE vorta_fin.especie_cobranca
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS tipo varchar(2),
    ADD COLUMN IF NOT EXISTS tipo_integracao_api numeric(1),
    ADD COLUMN IF NOT EXISTS id_integracao_api numeric;

CREATE TABLE IF NOT EXISTS vorta_fin.titulo_receber (
    id_titulo_receber numeric PRIMARY KEY,
    valor numeric(15,2)
);
CREATE TABLE IF NOT EXISTS vorta_fin.relacionamento_titulo_receber (
    id_titulo_receber numeric NOT NULL,
    sequencial_pedido numeric NOT NULL
);

-- Clients' registrations and cities, read by the registry query.
CREATE TABLE IF NOT EXISTS vorta_fin.cliente (
    codigo_cliente numeric PRIMARY KEY
);
ALTER TABLE vorta_fin.cliente
    ADD COLUMN IF NOT EXISTS cgc varchar(20),
    ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(30);
CREATE SEQUENCE IF NOT EXISTS vorta_fin.sq_cidade;
CREATE TABLE IF NOT EXISTS vorta_fin.cidade (
    id_cidade numeric PRIMARY KEY
);
ALTER TABLE vorta_fin.cidade
    ADD COLUMN IF NOT EXISTS codigo numeric,
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS codigo_municipio_ibge numeric(10),
    ADD COLUMN IF NOT EXISTS uf varchar(2);

-- Postal codes known to the system (written by the postal-code lookup).
CREATE TABLE IF NOT EXISTS vorta_fin.cep (
    cep varchar(9) PRIMARY KEY,
    logradouro varchar(200),
    codigo_cidade numeric,
    bairro varchar(100)
);

-- Client occurrences and block history (registry check of a load list).
ALTER TABLE vorta_fin.cliente
    ADD COLUMN IF NOT EXISTS uf varchar(2),
    ADD COLUMN IF NOT EXISTS nome_fantazia varchar(100),
    ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1);
CREATE SEQUENCE IF NOT EXISTS vorta_fin.sq_ocorrencia_cliente;
CREATE TABLE IF NOT EXISTS vorta_fin.ocorrencia_cliente (
    sequencial_ocorrencia_cliente numeric PRIMARY KEY,
    codigo_cliente numeric NOT NULL,
    data timestamp(0),
    tipo_consulta varchar(1),
    tipo_ocorrencia numeric,
    historico varchar(4000),
    data_criacao timestamp(0),
    usuario varchar(30),
    arquivo text,
    nome_arquivo varchar(100)
);
CREATE SEQUENCE IF NOT EXISTS vorta_fin.sq_historico_bloqueio_cliente;
CREATE TABLE IF NOT EXISTS vorta_fin.historico_bloqueio_cliente (
    id_historico_bloqueio numeric PRIMARY KEY,
    data timestamp(0),
    motivo varchar(200),
    tipo varchar(1),
    codigo_cliente numeric NOT NULL,
    usuario varchar(30),
    tipo_motivo numeric
);

-- Order list and header rules: clients, representatives, regions, client
-- situations, charging species and overdue debts.
ALTER TABLE vorta_fin.cliente
    ADD COLUMN IF NOT EXISTS razao_social varchar(100),
    ADD COLUMN IF NOT EXISTS cep varchar(9),
    ADD COLUMN IF NOT EXISTS id_entidade numeric,
    ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric,
    ADD COLUMN IF NOT EXISTS sequencial_situacao_cliente numeric,
    ADD COLUMN IF NOT EXISTS cgc_matriz varchar(20),
    ADD COLUMN IF NOT EXISTS suframa varchar(20),
    ADD COLUMN IF NOT EXISTS data_validade_suframa timestamp(0);
CREATE TABLE IF NOT EXISTS vorta_fin.situacao_cliente (
    sequencial_situacao_cliente numeric PRIMARY KEY,
    descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS vorta_fin.representante (
    codigo_representante numeric PRIMARY KEY
);
ALTER TABLE vorta_fin.representante
    ADD COLUMN IF NOT EXISTS nome_fantasia varchar(100),
    ADD COLUMN IF NOT EXISTS id_entidade numeric;
CREATE TABLE IF NOT EXISTS vorta_fin.cliente_representante (
    codigo_cliente numeric NOT NULL,
    codigo_representante numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_fin.cliente_tabela_preco (
    codigo_cliente numeric NOT NULL,
    sequencial_tabela_preco numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_fin.setor_venda (
    sequencial_setor_venda numeric PRIMARY KEY,
    descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS vorta_fin.regiao_venda (
    sequencial_regiao_venda numeric PRIMARY KEY
);
ALTER TABLE vorta_fin.regiao_venda
    ADD COLUMN IF NOT EXISTS nome varchar(100),
    ADD COLUMN IF NOT EXISTS sequencial_setor_venda numeric;
-- The company a sales region belongs to (the delivery-date exception weeks).
ALTER TABLE vorta_fin.regiao_venda ADD COLUMN IF NOT EXISTS codigo_empresa numeric;
CREATE TABLE IF NOT EXISTS vorta_fin.regiao_usuario (
    sequencial_regiao_venda numeric NOT NULL,
    usuario varchar(30) NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_fin.regiao_representante (
    sequencial_regiao_venda numeric NOT NULL,
    codigo_entidade numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_fin.regiao_especie_cobranca (
    sequencial_regiao_venda numeric NOT NULL,
    id_especie_cobranca numeric NOT NULL
);
ALTER TABLE vorta_fin.especie_cobranca
    ADD COLUMN IF NOT EXISTS valida_minimo_parcelas numeric(1),
    ADD COLUMN IF NOT EXISTS valor_minimo_parcela numeric(15,2);
CREATE TABLE IF NOT EXISTS vorta_fin.especie_cobranca_repres (
    id_especie_cobranca numeric NOT NULL,
    codigo_representante numeric NOT NULL,
    pedido_minimo numeric(15,2)
);
CREATE TABLE IF NOT EXISTS vorta_fin.especie_cobranca_cliente (
    id_especie_cobranca numeric NOT NULL,
    codigo_cliente numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_fin.condicao_situacao (
    sequencial_condicao_pagamento numeric NOT NULL,
    sequencial_situacao_cliente numeric NOT NULL,
    codigo_empresa numeric
);
CREATE TABLE IF NOT EXISTS vorta_fin.indice (
    codigo_indice numeric PRIMARY KEY,
    descricao varchar(100)
);
ALTER TABLE vorta_fin.titulo_receber
    ADD COLUMN IF NOT EXISTS codigo_empresa_local numeric,
    ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
    ADD COLUMN IF NOT EXISTS numero_titulo varchar(30),
    ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0),
    ADD COLUMN IF NOT EXISTS data_baixa timestamp(0),
    ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric;
CREATE TABLE IF NOT EXISTS vorta_fin.cheque_pre (
    id_cheque_pre numeric PRIMARY KEY,
    codigo_cliente numeric,
    codigo_empresa numeric,
    numero_cheque varchar(30),
    data_vencimento timestamp(0),
    data_baixa timestamp(0),
    valor numeric(15,2)
);
CREATE TABLE IF NOT EXISTS vorta_fin.motivo_devolucao (
    id_motivo_devolucao numeric PRIMARY KEY,
    descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS vorta_fin.movimento_cheque_pre (
    id_cheque_pre numeric NOT NULL,
    tipo numeric,
    id_motivo_devolucao numeric
);

-- Order detail: client, representative and region relations as the header
-- fields check them, delivery places, credit figures and commissions.
ALTER TABLE vorta_fin.cliente
    ADD COLUMN IF NOT EXISTS tipo_limite_pedido varchar(1),
    ADD COLUMN IF NOT EXISTS exige_inf_pedido_compra_xml numeric(1),
    ADD COLUMN IF NOT EXISTS ignorar_limite_credito_matriz numeric(1),
    ADD COLUMN IF NOT EXISTS limite_credito numeric(15,2),
    ADD COLUMN IF NOT EXISTS limite_pedido numeric(15,2),
    ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric,
    ADD COLUMN IF NOT EXISTS cobrar_frete_venda numeric(1),
    ADD COLUMN IF NOT EXISTS endereco varchar(200),
    ADD COLUMN IF NOT EXISTS bairro varchar(100),
    ADD COLUMN IF NOT EXISTS cidade varchar(100);
ALTER TABLE vorta_fin.cliente_representante
    ADD COLUMN IF NOT EXISTS data_exclusao timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_exclusao varchar(30);
ALTER TABLE vorta_fin.cliente_tabela_preco ADD COLUMN IF NOT EXISTS padrao numeric(1);
ALTER TABLE vorta_fin.representante
    ADD COLUMN IF NOT EXISTS razao_social varchar(100),
    ADD COLUMN IF NOT EXISTS tipo_agente varchar(1),
    ADD COLUMN IF NOT EXISTS venda_padrao varchar(1);
ALTER TABLE vorta_fin.regiao_representante ADD COLUMN IF NOT EXISTS codigo_representante numeric;
ALTER TABLE vorta_fin.especie_cobranca_cliente ADD COLUMN IF NOT EXISTS padrao numeric(1);
ALTER TABLE vorta_fin.condicao_situacao ADD COLUMN IF NOT EXISTS principal numeric(1);
CREATE TABLE IF NOT EXISTS vorta_fin.local_entrega (
    sequencial_local_entrega numeric PRIMARY KEY,
    codigo_cliente numeric NOT NULL,
    endereco varchar(200),
    numero varchar(20),
    bairro varchar(100),
    cidade varchar(100),
    cep varchar(9),
    uf varchar(2)
);
CREATE TABLE IF NOT EXISTS vorta_fin.especie_comissao (
    id_especie_comissao numeric PRIMARY KEY,
    descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS vorta_fin.conta_corrente_agente (
    sequencial_pedido numeric,
    id_especie_comissao numeric,
    data_criacao timestamp(0),
    data_liberacao timestamp(0),
    operacao varchar(1),
    documento varchar(30),
    titulo_liberacao varchar(30),
    valor_base numeric(15,2),
    percentual numeric(7,4),
    valor numeric(15,2)
);

-- Certificate and guide printing: the client's name and address.
ALTER TABLE vorta_fin.cliente
    ADD COLUMN IF NOT EXISTS razao_social varchar(200),
    ADD COLUMN IF NOT EXISTS endereco varchar(200),
    ADD COLUMN IF NOT EXISTS numero varchar(20),
    ADD COLUMN IF NOT EXISTS cidade varchar(100),
    ADD COLUMN IF NOT EXISTS uf varchar(2);
-- The client's phone, printed on the order.
ALTER TABLE vorta_fin.cliente ADD COLUMN IF NOT EXISTS fone varchar(20);

-- Load lists: the representative's commission type, whose composition 'R'
-- ("Repasse") makes an order of the representative to itself a Marchant order.
CREATE TABLE IF NOT EXISTS vorta_fin.tipo_comissao (
    id_tipo_comissao numeric PRIMARY KEY,
    descricao varchar(100),
    composicao varchar(1)
);

-- Item entry: the representative's commission type.
ALTER TABLE vorta_fin.representante ADD COLUMN IF NOT EXISTS id_tipo_comissao numeric;

-- The order's discounts: who may grant which.
ALTER TABLE vorta_fin.representante
    ADD COLUMN IF NOT EXISTS desconto_promocional numeric(1),
    ADD COLUMN IF NOT EXISTS desconto_concedido numeric(1),
    ADD COLUMN IF NOT EXISTS desconto_especial numeric(1);
ALTER TABLE vorta_fin.cliente ADD COLUMN IF NOT EXISTS permitir_desconto_especial numeric(1);

ALTER TABLE vorta_fin.especie_cobranca ADD COLUMN IF NOT EXISTS id_auto_texto_integracao numeric;

-- Payment terms and credit: the client's credit block and analysis form,
-- the outside credit analyses with their supplier's logo, and the
-- credit-limit requests.
ALTER TABLE vorta_fin.cliente
    ADD COLUMN IF NOT EXISTS bloqueio_limite numeric(1),
    ADD COLUMN IF NOT EXISTS forma_analise_credito numeric;
CREATE TABLE IF NOT EXISTS vorta_fin.tipo_analise_credito (
    id_tipo_analise_credito numeric PRIMARY KEY,
    descricao varchar(100),
    supplier_logotipo bytea
);
CREATE SEQUENCE IF NOT EXISTS vorta_fin.sq_limite_solicitacao;
CREATE TABLE IF NOT EXISTS vorta_fin.limite_solicitacao (
    id_limite_solicitacao numeric PRIMARY KEY,
    codigo_cliente numeric NOT NULL,
    data timestamp(0),
    usuario varchar(30),
    valor_solicitado numeric(15,2),
    situacao varchar(1),
    data_situacao timestamp(0),
    valor_anterior numeric(15,2),
    motivo varchar(128),
    valor_aprovado numeric(15,2),
    valor_recomendado numeric(15,2),
    observacao varchar(4000),
    sequencial_situacao_cliente numeric,
    situacao_aprovada numeric,
    data_aprovacao timestamp(0),
    usuario_aprovacao varchar(30),
    origem varchar(2)
);

-- Sales parameters: the financial registers its descriptions read.
CREATE TABLE IF NOT EXISTS vorta_fin.cliente_funcionarios (
    id_cliente_funcionarios numeric PRIMARY KEY,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_fin.cliente_metragem (
    id_cliente_metragem numeric PRIMARY KEY,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_fin.cliente_niveis (
    id_cliente_niveis numeric PRIMARY KEY,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_fin.cliente_tamanho (
    id_cliente_tamanho numeric PRIMARY KEY,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_fin.conta_corrente (
    sequencial_conta_corrente numeric PRIMARY KEY,
    numero_conta varchar(20),
    nome varchar(100),
    codigo_empresa numeric,
    ativa varchar(1) DEFAULT 'S'
);
CREATE TABLE IF NOT EXISTS vorta_fin.especie_titulo (
    sequencial_especie_titulo numeric PRIMARY KEY,
    codigo_especie varchar(10),
    descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS vorta_fin.instrucao_cobranca (
    codigo_instrucao_cobranca numeric PRIMARY KEY,
    descricao varchar(100),
    gera_estorno_comissao numeric(1),
    gera_remessa numeric(1),
    tipo_complemento varchar(1),
    campo_modificacao varchar(1),
    tipo_modificacao varchar(1)
);
ALTER TABLE vorta_fin.instrucao_cobranca ADD COLUMN IF NOT EXISTS atualiza_titulo numeric(1);
CREATE TABLE IF NOT EXISTS vorta_fin.ocorrencia_pagar (
    id_ocorrencia_pagar numeric PRIMARY KEY,
    descricao varchar(100),
    campo_modificacao varchar(1)
);
CREATE TABLE IF NOT EXISTS vorta_fin.tipo_baixa (
    codigo_tipo_baixa numeric PRIMARY KEY,
    descricao varchar(100),
    tipo varchar(1)
);
-- 'CD' is the settlement of returns against open titles, for receivables or payables.
ALTER TABLE vorta_fin.tipo_baixa
    ALTER COLUMN tipo TYPE varchar(2),
    ADD COLUMN IF NOT EXISTS receber numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS pagar numeric(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS vorta_fin.tipo_cadastro (
    id_tipo_cadastro numeric PRIMARY KEY,
    codigo numeric,
    descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS vorta_fin.tipo_cadastro_usuario (
    id_tipo_cadastro numeric NOT NULL,
    usuario varchar(30) NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_fin.tipo_cliente (
    sequencial_tipo_cliente numeric PRIMARY KEY,
    codigo_tipo_cliente numeric,
    descricao varchar(100),
    detalhes varchar(400),
    id_canal_vendas numeric
);
-- The joins read the commission kind by SEQUENCIAL_ESPECIE_COMISSAO; the key
-- stays ID_ESPECIE_COMISSAO and the other name always carries its value.
ALTER TABLE vorta_fin.especie_comissao
    ADD COLUMN IF NOT EXISTS sequencial_especie_comissao numeric GENERATED ALWAYS AS (id_especie_comissao) STORED,
    ADD COLUMN IF NOT EXISTS nome varchar(100),
    ADD COLUMN IF NOT EXISTS codigo_especie varchar(10),
    ADD COLUMN IF NOT EXISTS operacao varchar(1);
ALTER TABLE vorta_fin.situacao_cliente ADD COLUMN IF NOT EXISTS codigo_situacao numeric;

-- Sales parameters: the clients in the Safe Trace integration.
ALTER TABLE vorta_fin.cliente ADD COLUMN IF NOT EXISTS ativo_safe_trace numeric(1) DEFAULT 0;

-- Sales parameters, integration tab: the pre-registration defaults (an
-- agent's tax number, the sales channel of a client type per service type;
-- a row without a service type counts for every one).
ALTER TABLE vorta_fin.representante ADD COLUMN IF NOT EXISTS cgc_cpf varchar(20);
CREATE TABLE IF NOT EXISTS vorta_fin.tipo_cliente_canal (
    sequencial_tipo_cliente numeric NOT NULL,
    id_tipo_atendimento numeric,
    id_canal_vendas numeric
);
