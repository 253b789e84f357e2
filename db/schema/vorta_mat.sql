-- Schema VORTA_MAT: materials and integration.
CREATE SCHEMA vorta_mat;
