-- Schema VORTA_FIS: companies and fiscal tables.
CREATE SCHEMA vorta_fis;

CREATE TABLE vorta_fis.empresa (
    codigo_empresa numeric PRIMARY KEY,
    razao_social varchar(200),
    logotipo bytea
);

-- Accounting inconsistencies recorded for the operation that failed. Like
-- the other scratch tables, each session sees and clears only its own rows.
CREATE TABLE vorta_fis.inconsistencia_contabilizacao_rows (
    sessao text NOT NULL DEFAULT compat.session_key(),
    codigo_empresa numeric,
    data timestamp(0),
    chave varchar(100),
    especie varchar(20),
    documento varchar(60),
    descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_contabilizacao_rows_sessao ON vorta_fis.inconsistencia_contabilizacao_rows (sessao);
CREATE VIEW vorta_fis.inconsistencia_contabilizacao AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM vorta_fis.inconsistencia_contabilizacao_rows
     WHERE sessao = compat.session_key()
    WITH CHECK OPTION;

-- The company's own CNPJ, sent with registry queries.
ALTER TABLE vorta_fis.empresa ADD COLUMN IF NOT EXISTS cgc varchar(20);

-- Order detail: the freight modes of the electronic invoice.
CREATE TABLE IF NOT EXISTS vorta_fis.modalidade_frete_nfe (
    codigo_modalidade_frete numeric PRIMARY KEY,
    descricao varchar(200)
);

-- Certificate and guide printing: the company's address and its SIF
-- (federal inspection) registration.
ALTER TABLE vorta_fis.empresa
    ADD COLUMN IF NOT EXISTS nome_fantasia varchar(200),
    ADD COLUMN IF NOT EXISTS endereco varchar(200),
    ADD COLUMN IF NOT EXISTS numero varchar(20),
    ADD COLUMN IF NOT EXISTS cidade varchar(100),
    ADD COLUMN IF NOT EXISTS uf varchar(2),
    ADD COLUMN IF NOT EXISTS sif numeric,
    ADD COLUMN IF NOT EXISTS estabelecimento_origem varchar(200);

-- Whether the company pays IPI (order printing's tax columns).
ALTER TABLE vorta_fis.empresa ADD COLUMN IF NOT EXISTS contribuinte_ipi numeric(1) DEFAULT 0;

-- Sales parameters: the ledger accounts, the branches of a company and the taxes.
CREATE TABLE IF NOT EXISTS vorta_fis.conta_contabil (
    codigo_conta_contabil numeric PRIMARY KEY,
    conta numeric,
    descricao varchar(200),
    codigo_empresa numeric,
    ativa numeric(1) DEFAULT 1,
    visivel_financeiro numeric(1) DEFAULT 1,
    possui_centro_custo numeric(1) DEFAULT 0
);
-- CODIGO_EMPRESA_FILIAL is a branch of CODIGO_EMPRESA.
CREATE TABLE IF NOT EXISTS vorta_fis.filial (
    codigo_empresa numeric NOT NULL,
    codigo_empresa_filial numeric NOT NULL,
    PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);
CREATE TABLE IF NOT EXISTS vorta_fis.tipo_imposto (
    codigo_tipo_imposto numeric PRIMARY KEY,
    descricao varchar(100)
);

-- The cost objects an account may post to.
CREATE TABLE IF NOT EXISTS vorta_fis.conta_contabil_objeto_custo (
    codigo_conta_contabil numeric NOT NULL,
    codigo_objeto_custo numeric NOT NULL,
    PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);
-- Whether a company takes part in credit and collection (1/0, empty: no).
ALTER TABLE vorta_fis.empresa ADD COLUMN IF NOT EXISTS participa_credito_cobranca numeric(1);

-- Sales parameters, billing: the kinds of load a company's invoices declare.
CREATE TABLE IF NOT EXISTS vorta_fis.tipo_carga (
    codigo numeric PRIMARY KEY,
    descricao varchar(100)
);
CREATE OR REPLACE VIEW vorta_fis.v_tipo_carga AS
    SELECT codigo "Código", descricao "Descrição" FROM vorta_fis.tipo_carga;

-- The NF-e freight modalities: a one-character code kept as text, and the
-- transport kind ('P' own, 'T' third party, 'X' none).
ALTER TABLE vorta_fis.modalidade_frete_nfe
    ALTER COLUMN codigo_modalidade_frete TYPE varchar(1) USING codigo_modalidade_frete::text,
    ADD COLUMN IF NOT EXISTS tipo_transporte varchar(1);
