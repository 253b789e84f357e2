-- Demo data: one company.
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Demonstração Ltda');
