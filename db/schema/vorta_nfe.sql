-- Schema VORTA_NFE: electronic invoices.
CREATE SCHEMA vorta_nfe;
