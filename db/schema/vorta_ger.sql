-- Schema VORTA_GER: general registers.
CREATE SCHEMA vorta_ger;
