-- Demo data: the carriers the parameters detail window's lookup offers,
-- each with its entity; one of them inactive.
INSERT INTO vorta_ven.entidade (id_entidade, ativa) VALUES (9101, 1), (9102, 1), (9103, 0)
ON CONFLICT DO NOTHING;
UPDATE vorta_ven.transportadora SET id_entidade = 9101 WHERE sequencial_transportadora = 1;
UPDATE vorta_ven.transportadora SET id_entidade = 9102 WHERE sequencial_transportadora = 2;
INSERT INTO vorta_ven.transportadora (sequencial_transportadora, id_entidade, razao_social)
VALUES (3, 9103, 'Expresso Pampa (inativa)') ON CONFLICT DO NOTHING;
UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N' WHERE imprime_etq_cliente_expedicao IS NULL;
