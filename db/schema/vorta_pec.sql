-- Schema VORTA_PEC: livestock.
CREATE SCHEMA vorta_pec;
