-- Schema VORTA_VEN: sales: orders, items, load lists, parameters.
CREATE SCHEMA vorta_ven;

-- Order categories; a category with ATIVA = 0 is switched off.
CREATE TABLE vorta_ven.categoria_pedido (
    sequencial_categoria_pedido numeric PRIMARY KEY,
    ativa numeric(1) NOT NULL DEFAULT 1
);

-- Entities (clients, representatives, carriers); ATIVA 1 = active.
CREATE TABLE vorta_ven.entidade (
    id_entidade numeric PRIMARY KEY,
    ativa numeric(1)
);
