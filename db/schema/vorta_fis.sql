-- Schema VORTA_FIS: companies and fiscal tables.
CREATE SCHEMA vorta_fis;

CREATE TABLE vorta_fis.empresa (
    codigo_empresa numeric PRIMARY KEY,
    razao_social varchar(200),
    logotipo bytea
);
