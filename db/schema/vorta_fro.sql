-- Schema VORTA_FRO: fleet.
CREATE SCHEMA vorta_fro;

-- The vehicles of the fleet and the description the documents print for one.
CREATE TABLE IF NOT EXISTS vorta_fro.equipamento (
    codigo_equipamento numeric PRIMARY KEY,
    descricao varchar(100)
);
CREATE OR REPLACE FUNCTION vorta_fro.descricao_equipamento(p_codigo numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT descricao FROM vorta_fro.equipamento WHERE codigo_equipamento = p_codigo
$$;

-- Sales parameters: trip categories and trip expense kinds.
CREATE TABLE IF NOT EXISTS vorta_fro.categoria_viagem (
    id_categoria_viagem numeric PRIMARY KEY,
    codigo numeric,
    descricao varchar(100),
    ativo numeric(1) DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vorta_fro.tipo_despesa (
    sequencial_tipo_despesa numeric PRIMARY KEY,
    codigo_despesa numeric,
    descricao varchar(100),
    tipo_despesa varchar(1),
    ativo numeric(1) DEFAULT 1
);
