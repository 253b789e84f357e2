-- Demo data: what the tabs "Parâmetros Gerais", "Estoque" and "Pedido" of the
-- parameters detail window show for the head office: its warehouse, stock
-- price table and transfer settings, two users in each user list, one agent
-- excepted from the automatic cancellation, the categories of the stock
-- quota and the registers of the campaign and closing members.
INSERT INTO vorta_rh.funcionario (codigo_funcionario, username) VALUES
    (2, 'ANA.COSTA'), (3, 'BRUNO.REIS'), (4, 'CARLA.NUNES'), (5, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO vorta_ven.permissao_remover_pedido_rom (id_permissao_remov_pedido_rom, codigo_empresa, usuario)
VALUES (nextval('vorta_ven.sq_permissao_remov_pedido_rom'), 1, 'ANA.COSTA'),
       (nextval('vorta_ven.sq_permissao_remov_pedido_rom'), 1, 'BRUNO.REIS');
INSERT INTO vorta_ven.permissao_cancelar_romaneio (id_permissao_cancelar_romaneio, codigo_empresa, usuario)
VALUES (nextval('vorta_ven.sq_permissao_cancelar_romaneio'), 1, 'DEMO'),
       (nextval('vorta_ven.sq_permissao_cancelar_romaneio'), 1, 'CARLA.NUNES');
INSERT INTO vorta_ven.usuario_forma_expedicao (usuario, codigo_empresa)
VALUES ('DEMO', 1), ('ANA.COSTA', 1);
INSERT INTO vorta_ven.parametros_excecao_agente_can (codigo_empresa, codigo_representante, dias_cancelamento)
VALUES (1, 2, 5);

UPDATE vorta_ven.categoria_pedido SET operacao = 'V' WHERE operacao IS NULL;
INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, descricao, operacao, utiliza_cota_estoque)
VALUES (5, 1, 'Transferência entre Filiais', 'R', 0) ON CONFLICT DO NOTHING;
-- The stock quota rules the export and bonus categories only: a plain sale
-- keeps the commercial stock box, which the automatic cut's notice reads.
UPDATE vorta_ven.categoria_pedido SET utiliza_cota_estoque = 1 WHERE sequencial_categoria_pedido IN (3, 4);
UPDATE vorta_ven.categoria_pedido SET utiliza_cota_estoque = 0 WHERE utiliza_cota_estoque IS NULL;

INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome, url)
VALUES (901, 'Gateway SMS', 'https://sms.invalid/api'), (902, 'Encurtador de Links', 'https://link.invalid/api')
ON CONFLICT DO NOTHING;
INSERT INTO vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao)
VALUES (3, 'Campanha de Ofertas (SMS)', 7), (4, 'Campanha de Ofertas (E-mail)', 7)
ON CONFLICT DO NOTHING;
INSERT INTO vorta_fin.indice (codigo_indice, descricao) VALUES (1, 'CDI Mensal') ON CONFLICT DO NOTHING;

UPDATE vorta_ven.parametros
   SET tabela_preco_estoque = 1,
       categoria_transferencia = 5,
       categoria_entrada = 501,
       transportadora_transferencia = 2,
       percentual_limite_troca = 2,
       limita_data_romaneio = 1,
       dias_data_romaneio = 3,
       modo_estoque_comercial = 1,
       hr_execucao_job_cancel_pedido = 22.0 / 24,
       codigo_indice_taxa_custo = 1,
       id_api_integracao_sms = 901,
       id_auto_texto_sms = 3,
       id_api_integracao_link_curto = 902,
       id_auto_texto_email_campanha = 4,
       id_auto_texto_liberacao_preco = 2
 WHERE codigo_empresa = 1;
