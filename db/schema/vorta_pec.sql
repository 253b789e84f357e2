-- Schema VORTA_PEC: livestock.
CREATE SCHEMA vorta_pec;

-- The slaughter destination markets an item may name (ATIVO null or 1 = active).
CREATE TABLE IF NOT EXISTS vorta_pec.destino_abate (
    id_destino_abate numeric PRIMARY KEY,
    descricao varchar(100),
    sigla varchar(10),
    ativo numeric(1)
);
