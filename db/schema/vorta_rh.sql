-- Schema VORTA_RH: people and their rights.
CREATE SCHEMA vorta_rh;
