-- Schema VORTA_FRO: fleet.
CREATE SCHEMA vorta_fro;
