-- Demo data: what the tab "Faturamento" of the parameters detail window
-- shows for the head office: the kinds of load, the notification processes,
-- the commitment-term model, two NF-e contingency authorisations (one of them
-- expired) and one accountant authorised to download the XML files.
INSERT INTO vorta_fis.tipo_carga (codigo, descricao) VALUES
    (1, 'Carga Geral'), (2, 'Carga Frigorificada'), (3, 'Granel Sólido')
ON CONFLICT DO NOTHING;
INSERT INTO vorta.processo_notificacao (id_processo_notificacao, descricao) VALUES
    (1, 'Financeiro'), (7, 'Comercial')
ON CONFLICT DO NOTHING;
INSERT INTO vorta.modelo_documento (id_modelo_documento, descricao) VALUES (1, 'Termo de Compromisso de Carga')
ON CONFLICT DO NOTHING;
INSERT INTO vorta.modelo_documento_parametro (id_modelo_documento, nome) VALUES (1, 'SEQUENCIAL_ROMANEIO');
INSERT INTO vorta_ven.parametros_nfe_contingencia (id_param_nfe_contingencia, codigo_empresa, numero_autorizacao,
                                                   data_inicio, numero_inicial, numero_final, quantidade, vencido)
VALUES (nextval('vorta_ven.sq_param_nfe_contingencia'), 1, 'SEFAZ-2025-0042', DATE '2025-11-03', 1001, 1100, 100, 1),
       (nextval('vorta_ven.sq_param_nfe_contingencia'), 1, 'SEFAZ-2026-0007', DATE '2026-02-10', 2001, 2050, 50, 0);
INSERT INTO vorta_ven.entidade (id_entidade, ativa, codigo_entidade, nome, cpf_cnpj, tipo_entidade)
VALUES (9201, 1, 9201, 'Contabilidade Serra Azul Ltda', '11222333000181', 'J')
ON CONFLICT (id_entidade) DO UPDATE SET tipo_entidade = EXCLUDED.tipo_entidade;
INSERT INTO vorta_ven.parametros_autoriza_xml (id_parametros_autoriza_xml, codigo_empresa, id_entidade)
VALUES (nextval('vorta_ven.sq_parametros_autoriza_xml'), 1, 9201);
