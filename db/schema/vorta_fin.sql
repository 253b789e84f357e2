-- Schema VORTA_FIN: finance.
CREATE SCHEMA vorta_fin;
