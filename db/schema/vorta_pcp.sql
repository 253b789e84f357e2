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
