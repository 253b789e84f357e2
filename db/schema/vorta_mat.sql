-- Schema VORTA_MAT: materials and integration.
CREATE SCHEMA vorta_mat;

-- REST integration connector: the outside APIs, their operations and the
-- log of every request.
CREATE TABLE vorta_mat.integracao_api (
    id_integracao_api numeric PRIMARY KEY,
    nome varchar(100),
    url varchar(500),
    usuario varchar(200),
    senha varchar(500),
    token varchar(4000),
    validade_token timestamp(0),
    -- Longest wait of one request, in seconds; empty takes the connector's default.
    tempo_limite numeric(4),
    -- Largest answer accepted, in KB; empty takes the connector's default.
    tamanho_limite numeric(7)
);

CREATE TABLE vorta_mat.integracao_recurso (
    id_integracao_recurso numeric PRIMARY KEY,
    id_integracao_api numeric NOT NULL REFERENCES vorta_mat.integracao_api,
    nome_recurso varchar(100) NOT NULL,
    stored_procedure varchar(500),
    frequencia numeric,
    id_job numeric,
    ponteiro_integracao timestamp(0),
    ultima_mensagem varchar(200),
    resolve_automatico numeric(1)
);

CREATE SEQUENCE vorta_mat.sq_integracao_log;
CREATE TABLE vorta_mat.integracao_log (
    id_integracao_log numeric PRIMARY KEY,
    id_integracao_recurso numeric REFERENCES vorta_mat.integracao_recurso,
    timestamp_log timestamp(0),
    identificador varchar(50),
    chave varchar(100),
    situacao varchar(100),
    resolve_integracao numeric(1),
    id_resolve_integracao numeric,
    json_envio text,
    json_retorno text,
    mensagem_retorno text
);

-- Products as the card payment links describe them ('U' = counted in units).
CREATE TABLE IF NOT EXISTS vorta_mat.produto (
    codigo_produto numeric PRIMARY KEY
);
ALTER TABLE vorta_mat.produto
    ADD COLUMN IF NOT EXISTS descricao varchar(200),
    ADD COLUMN IF NOT EXISTS tipo_unidade varchar(1),
    ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(10),
    ADD COLUMN IF NOT EXISTS codigo_unidade_peso varchar(10),
    ADD COLUMN IF NOT EXISTS peso_liquido numeric(15,4),
    ADD COLUMN IF NOT EXISTS peso_medio_estoque numeric(15,4);

-- Order list: the invoices of an order, and the stock rooms held for the
-- owner of goods processed for them.
CREATE TABLE IF NOT EXISTS vorta_mat.nota_saida (
    sequencial_nota_saida numeric PRIMARY KEY
);
ALTER TABLE vorta_mat.nota_saida
    ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
    ADD COLUMN IF NOT EXISTS nr_nf numeric,
    ADD COLUMN IF NOT EXISTS especie varchar(5),
    ADD COLUMN IF NOT EXISTS serie varchar(5),
    ADD COLUMN IF NOT EXISTS situacao varchar(1),
    ADD COLUMN IF NOT EXISTS modelo_nf varchar(5),
    ADD COLUMN IF NOT EXISTS data_emissao timestamp(0);
CREATE INDEX IF NOT EXISTS nota_saida_pedido ON vorta_mat.nota_saida (sequencial_pedido);
CREATE SEQUENCE IF NOT EXISTS vorta_mat.sq_inutilizacao_nfe;
CREATE TABLE IF NOT EXISTS vorta_mat.inutilizacao_nfe (
    id_inutilizacao_nfe numeric PRIMARY KEY,
    serie varchar(5),
    numero_inicial numeric,
    numero_final numeric,
    motivo varchar(200),
    usuario_criacao varchar(30),
    data_criacao timestamp(0),
    codigo_empresa numeric,
    sequencial_pedido numeric
);
CREATE TABLE IF NOT EXISTS vorta_mat.almoxarifado (
    id_almoxarifado numeric PRIMARY KEY,
    id_entidade_relacionada numeric
);
CREATE OR REPLACE VIEW vorta_mat.v_almoxarifado AS
    SELECT id_almoxarifado, id_entidade_relacionada FROM vorta_mat.almoxarifado;

-- Order detail: incoming invoices that a return note may name.
CREATE TABLE IF NOT EXISTS vorta_mat.categoria_nota_entrada (
    sequencial_categoria_nota_entrada numeric PRIMARY KEY,
    solicitar_boletim_ocorrencia numeric(1)
);
CREATE TABLE IF NOT EXISTS vorta_mat.nota_entrada (
    sequencial_nota_entrada numeric PRIMARY KEY,
    sequencial_categoria_nota_entrada numeric,
    codigo_empresa numeric,
    codigo_cliente numeric,
    nota_entrada numeric,
    especie varchar(5),
    serie varchar(5),
    situacao varchar(1),
    data_emissao timestamp(0),
    data_entrada timestamp(0)
);

-- Certificate and guide printing: outgoing invoices ('G' and 'I' are the
-- situations printed) of an order and its load list.
CREATE TABLE IF NOT EXISTS vorta_mat.nota_saida (
    sequencial_nota_saida numeric PRIMARY KEY
);
ALTER TABLE vorta_mat.nota_saida
    ADD COLUMN IF NOT EXISTS nota_saida numeric,
    ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
    ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
    ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric,
    ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
    ADD COLUMN IF NOT EXISTS situacao varchar(1),
    ADD COLUMN IF NOT EXISTS marca varchar(60),
    ADD COLUMN IF NOT EXISTS data_emissao timestamp(0);

-- The material behind a product: its kind ('S' = service, no weight).
CREATE TABLE IF NOT EXISTS vorta_mat.material (
    codigo_material numeric PRIMARY KEY,
    tipo_material varchar(2)
);

-- Item entry: warehouses by company, material blocks and return-note items.
ALTER TABLE vorta_mat.almoxarifado
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric,
    ADD COLUMN IF NOT EXISTS codigo_empresa numeric;
CREATE OR REPLACE VIEW vorta_mat.v_almoxarifado AS
    SELECT id_almoxarifado, id_entidade_relacionada, codigo_almoxarifado, codigo_empresa
      FROM vorta_mat.almoxarifado;
CREATE TABLE IF NOT EXISTS vorta_mat.historico_bloqueio_material (
    codigo_material numeric NOT NULL,
    data timestamp(0) NOT NULL,
    tipo varchar(1) NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_mat.item_entrada (
    sequencial_nota_entrada numeric NOT NULL,
    codigo_material numeric NOT NULL
);
CREATE TABLE IF NOT EXISTS vorta_mat.unidade_medida (
    codigo_unidade_medida varchar(10) PRIMARY KEY,
    descricao varchar(60)
);
CREATE TABLE IF NOT EXISTS vorta_mat.conversao_unidade (
    codigo_material numeric NOT NULL,
    unidade_medida_conversao varchar(10) NOT NULL
);

-- The states, by their two letters.
CREATE TABLE IF NOT EXISTS vorta_mat.estado (
    uf varchar(2) PRIMARY KEY,
    descricao varchar(60)
);
INSERT INTO vorta_mat.estado (uf)
SELECT unnest(ARRAY['AC', 'AL', 'AM', 'AP', 'BA', 'CE', 'DF', 'ES', 'GO', 'MA', 'MG', 'MS', 'MT', 'PA', 'PB', 'PE',
                    'PI', 'PR', 'RJ', 'RN', 'RO', 'RR', 'RS', 'SC', 'SE', 'SP', 'TO'])
ON CONFLICT DO NOTHING;

-- Item reservations: the warehouse's chambers and addresses.
CREATE TABLE IF NOT EXISTS vorta_mat.camara (
    id_camara numeric PRIMARY KEY,
    codigo_camara numeric,
    descricao varchar(60),
    id_almoxarifado numeric,
    nao_disponivel_venda numeric(1) DEFAULT 0
);
CREATE TABLE IF NOT EXISTS vorta_mat.endereco_almoxarifado (
    id_endereco_almoxarifado numeric PRIMARY KEY,
    descricao varchar(60),
    id_camara numeric
);
-- Item export lines: the entry notes whose goods an item exports, their
-- suppliers and what service notes exported of them already.
ALTER TABLE vorta_mat.nota_entrada
    ADD COLUMN IF NOT EXISTS id_nota_fiscal numeric,
    ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric;
ALTER TABLE vorta_mat.item_entrada
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
    ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(10),
    ADD COLUMN IF NOT EXISTS codigo_natureza_operacao numeric;
CREATE TABLE IF NOT EXISTS vorta_mat.fornecedor (
    codigo_fornecedor numeric PRIMARY KEY,
    razao_social varchar(100)
);
-- Sales parameters: a supplier's entity, its state and its situation ('A' active).
ALTER TABLE vorta_mat.fornecedor
    ADD COLUMN IF NOT EXISTS id_entidade numeric,
    ADD COLUMN IF NOT EXISTS uf varchar(2),
    ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'A';
CREATE TABLE IF NOT EXISTS vorta_mat.item_nota_servico (
    id_item_nota_servico numeric PRIMARY KEY,
    sequencial_nota_saida numeric
);
CREATE TABLE IF NOT EXISTS vorta_mat.item_nota_exportacao (
    id_item_nota_servico numeric NOT NULL,
    sequencial_nota_entrada numeric,
    codigo_material numeric,
    quantidade numeric(15,4)
);

-- Sales parameters: operation natures, stock movement kinds, and what the
-- joins read of the warehouses and the entry-note categories.
CREATE TABLE IF NOT EXISTS vorta_mat.natureza_operacao (
    codigo_natureza_operacao numeric PRIMARY KEY,
    nome varchar(200),
    operacao varchar(1)
);
CREATE TABLE IF NOT EXISTS vorta_mat.tipo_movimentacao (
    codigo_tipo_movimentacao numeric PRIMARY KEY,
    descricao varchar(100),
    operacao varchar(1),
    codigo_especie numeric
);
ALTER TABLE vorta_mat.almoxarifado ADD COLUMN IF NOT EXISTS nome varchar(100);
CREATE OR REPLACE VIEW vorta_mat.v_almoxarifado AS
    SELECT id_almoxarifado, id_entidade_relacionada, codigo_almoxarifado, codigo_empresa, nome
      FROM vorta_mat.almoxarifado;
-- The joins read the category by SEQUENCIAL_CATEGORIA_ENTRADA; the key stays
-- SEQUENCIAL_CATEGORIA_NOTA_ENTRADA and the other name always carries its value.
ALTER TABLE vorta_mat.categoria_nota_entrada
    ADD COLUMN IF NOT EXISTS sequencial_categoria_entrada numeric
        GENERATED ALWAYS AS (sequencial_categoria_nota_entrada) STORED,
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS ativa numeric(1) DEFAULT 1;

-- Sales parameters: the stock species a reversal movement may not touch the
-- average cost with.
CREATE TABLE IF NOT EXISTS vorta_mat.especie (
    codigo_especie numeric PRIMARY KEY,
    descricao varchar(100),
    incide_valor_custo numeric(1) DEFAULT 0,
    sobrepor_valor_custo numeric(1) DEFAULT 0
);

-- Sales parameters, expedition: the cold rooms a picking area may use.
ALTER TABLE vorta_mat.camara ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;
-- Sales parameters, integration tab: entry-note categories restricted to
-- the users granted them.
ALTER TABLE vorta_mat.categoria_nota_entrada
    ADD COLUMN IF NOT EXISTS utiliza_permissao_usuario numeric(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS vorta_mat.categoria_entrada_usuario (
    sequencial_categoria_entrada numeric NOT NULL,
    usuario varchar(30) NOT NULL
);
-- Sales parameters, generic invoice import: the product families (each with
-- its warehouse) and their groups, and whether importing an outgoing invoice
-- takes a group's goods out of stock. Shared by all companies.
CREATE TABLE IF NOT EXISTS vorta_mat.familia (
    codigo_familia numeric PRIMARY KEY,
    nome_familia varchar(100),
    codigo_almoxarifado numeric
);
CREATE TABLE IF NOT EXISTS vorta_mat.grupo (
    codigo_familia numeric NOT NULL,
    codigo_grupo numeric NOT NULL,
    nome_grupo varchar(100),
    baixa_estoque_importacao_nota numeric(1) DEFAULT 0,
    PRIMARY KEY (codigo_familia, codigo_grupo)
);
-- The kind of an operation nature, read with its name by the freight CFOP check.
ALTER TABLE vorta_mat.natureza_operacao ADD COLUMN IF NOT EXISTS tipo_natureza varchar(1);
