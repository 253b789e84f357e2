-- Schema VORTA_RH: people and their rights.
CREATE SCHEMA vorta_rh;

-- Employees by their database user, with the right to release a load list
-- whose clients could not be checked at the taxpayer registry.
CREATE TABLE IF NOT EXISTS vorta_rh.funcionario (
    codigo_funcionario numeric PRIMARY KEY
);
ALTER TABLE vorta_rh.funcionario
    ADD COLUMN IF NOT EXISTS username varchar(30),
    ADD COLUMN IF NOT EXISTS libera_pedido_sem_sintegra numeric(1);
