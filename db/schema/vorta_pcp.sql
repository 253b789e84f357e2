-- Schema VORTA_PCP: production.
CREATE SCHEMA vorta_pcp;

-- Order detail: the orders that transfer orders generated.
CREATE TABLE IF NOT EXISTS vorta_pcp.ordem_transferencia (
    id_ordem_transferencia numeric PRIMARY KEY,
    transf_sequencial_pedido numeric
);
