-- Schema VORTA_PCP: production.
CREATE SCHEMA vorta_pcp;

-- Order detail: the orders that transfer orders generated.
CREATE TABLE IF NOT EXISTS vorta_pcp.ordem_transferencia (
    id_ordem_transferencia numeric PRIMARY KEY,
    transf_sequencial_pedido numeric
);

-- Certificate and guide printing: production entry batches, linked to the
-- order items they were shipped on, and stamped with the document printed.
CREATE TABLE IF NOT EXISTS vorta_pcp.lote_entrada (
    id_lote_entrada numeric PRIMARY KEY
);
ALTER TABLE vorta_pcp.lote_entrada
    ADD COLUMN IF NOT EXISTS id_item_pedido_lote numeric,
    ADD COLUMN IF NOT EXISTS codigo_sif varchar(20),
    ADD COLUMN IF NOT EXISTS tipo_documento varchar(1),
    ADD COLUMN IF NOT EXISTS numero_documento numeric;

-- Item reservations: the boxes (production entry batches) of a product, on
-- pallets stored at warehouse addresses.
ALTER TABLE vorta_pcp.lote_entrada
    ADD COLUMN IF NOT EXISTS sequencial_produto numeric,
    ADD COLUMN IF NOT EXISTS numero_caixa numeric,
    ADD COLUMN IF NOT EXISTS id_pallet numeric,
    ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado numeric,
    ADD COLUMN IF NOT EXISTS data_producao timestamp(0),
    ADD COLUMN IF NOT EXISTS data_etiqueta timestamp(0),
    ADD COLUMN IF NOT EXISTS data_impressa timestamp(0),
    ADD COLUMN IF NOT EXISTS data_validade timestamp(0),
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,3),
    ADD COLUMN IF NOT EXISTS expedido numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS cancelado numeric(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS lote_entrada_produto ON vorta_pcp.lote_entrada (sequencial_produto);
-- 'C' closed or 'I' in stock: the pallets whose boxes can be reserved.
CREATE TABLE IF NOT EXISTS vorta_pcp.pallet (
    id_pallet numeric PRIMARY KEY,
    situacao varchar(1),
    id_endereco_almoxarifado numeric
);

-- Sales parameters: the industry sectors and the block reasons of a return.
CREATE TABLE IF NOT EXISTS vorta_pcp.setor_industria (
    id_setor_industria numeric PRIMARY KEY,
    codigo_setor numeric,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_pcp.motivo_bloqueio (
    id_motivo_bloqueio numeric PRIMARY KEY,
    codigo_motivo_bloqueio numeric,
    descricao varchar(100),
    tipo varchar(1),
    ativo numeric(1) DEFAULT 1
);

-- Sales parameters, expedition and reception: the scale workstations of a
-- company (their computer, name and the settings of scale and reader), and
-- what a reception pallet shows in its lookup.
CREATE SEQUENCE IF NOT EXISTS vorta_pcp.sq_parametro_balanca;
CREATE TABLE IF NOT EXISTS vorta_pcp.parametro_balanca (
    id_parametro_balanca numeric PRIMARY KEY DEFAULT nextval('vorta_pcp.sq_parametro_balanca'),
    estacao varchar(100) NOT NULL,
    nome_alias varchar(100),
    codigo_empresa numeric NOT NULL,
    sleep numeric,
    balanca varchar(30),
    caracter_estab varchar(5),
    caracter_zerada varchar(5),
    porta varchar(10),
    bits_segundos numeric,
    bits_dados numeric,
    bits_parada numeric,
    paridade varchar(10),
    controle_fluxo varchar(10),
    tamanho_string numeric,
    inicio_string numeric,
    fim_string numeric,
    numero_decimais numeric,
    posicoes_estab numeric,
    posicoes_peso numeric,
    quantidade_verificacao_peso numeric,
    utiliza_estabilizacao_balanca numeric(1) DEFAULT 0,
    tipo_leitor varchar(30),
    porta_leitor varchar(10),
    bits_segundos_leitor numeric,
    bits_dados_leitor numeric,
    paridade_leitor varchar(10),
    bits_parada_leitor numeric,
    controle_fluxo_leitor varchar(10),
    tamanho_string_leitor numeric,
    string_inicio_leitor numeric,
    string_fim_leitor numeric,
    permite_enderecar_camara numeric(1) DEFAULT 0,
    porta_impressora_1 varchar(30),
    UNIQUE (estacao, codigo_empresa)
);
ALTER TABLE vorta_pcp.pallet
    ADD COLUMN IF NOT EXISTS tipo varchar(1),
    ADD COLUMN IF NOT EXISTS id_ordem_venda numeric;
