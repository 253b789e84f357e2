-- Schema VORTA_VEN: sales: orders, items, load lists, parameters.
CREATE SCHEMA vorta_ven;
