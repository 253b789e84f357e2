-- Schema VORTA_PCP: production.
CREATE SCHEMA vorta_pcp;
