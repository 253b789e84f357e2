-- Schema VORTA_GER: general registers.
CREATE SCHEMA vorta_ger;

-- Sales parameters: commitments and cost objects.
CREATE TABLE IF NOT EXISTS vorta_ger.empenho (
    codigo_empenho numeric PRIMARY KEY,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1,
    tipo_empenho_financeiro numeric(1),
    id_conta_contabil numeric
);
CREATE TABLE IF NOT EXISTS vorta_ger.objeto_custo (
    codigo_objeto_custo numeric PRIMARY KEY,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
