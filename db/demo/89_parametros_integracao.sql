-- The integration tab of the sales parameters: an endpoint per outside
-- service, two clients in the Safe Trace integration, service types with the
-- classes they allow, and the head office's settings for each service.
INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome, url) VALUES
    (903, 'Ravex Monitoramento', 'https://ravex.invalid/api'),
    (904, 'PathFind Rastreamento', 'https://pathfind.invalid/api'),
    (905, 'Trafegus Gerenciamento de Risco', 'https://trafegus.invalid/api'),
    (906, 'Apisul Logística', 'https://apisul.invalid/api'),
    (907, 'Multi CTe', 'https://multicte.invalid/api'),
    (908, 'Ravex 2.0 Cargas', 'https://ravex2.invalid/api')
ON CONFLICT DO NOTHING;
INSERT INTO vorta.auto_texto (id_auto_texto, nome, assunto, id_processo_notificacao)
VALUES (9, 'Falha no Envio Safe Trace', 'Safe Trace: envio recusado', 7)
ON CONFLICT DO NOTHING;
UPDATE vorta_fin.cliente SET ativo_safe_trace = 1 WHERE codigo_cliente IN (1001, 1002);
UPDATE vorta_fin.cliente SET ativo_safe_trace = 0 WHERE ativo_safe_trace IS NULL;

INSERT INTO vorta_fin.cliente_metragem (id_cliente_metragem, descricao) VALUES
    (1, 'Até 50 m²'), (2, 'De 50 a 200 m²'), (3, 'Acima de 200 m²');
INSERT INTO vorta_fin.cliente_funcionarios (id_cliente_funcionarios, descricao) VALUES
    (1, 'Até 5 funcionários'), (2, 'De 6 a 20 funcionários');
INSERT INTO vorta_fin.cliente_niveis (id_cliente_niveis, descricao) VALUES (1, 'Bronze'), (2, 'Prata'), (3, 'Ouro');
INSERT INTO vorta_ven.publico_vendas (id_publico_vendas, descricao) VALUES (1, 'Varejo Tradicional');
INSERT INTO vorta_ven.tipo_atendimento (id_tipo_atendimento, descricao) VALUES (2, 'Televendas');
INSERT INTO vorta_ven.tipo_atendimento_item (id_tipo_atendimento_item, id_tipo_atendimento, id_cliente_metragem,
                                             id_cliente_funcionarios, id_cliente_niveis, bandejado) VALUES
    (1, 1, 1, 1, 1, 1), (2, 1, 2, 1, 2, 1), (3, 2, 3, 2, 3, 0);
INSERT INTO vorta_ven.canal_vendas (id_canal_vendas, descricao) VALUES (2, 'Televendas') ON CONFLICT DO NOTHING;
INSERT INTO vorta_fin.tipo_cliente_canal (sequencial_tipo_cliente, id_tipo_atendimento, id_canal_vendas)
VALUES (1, 2, 2);

UPDATE vorta_ven.parametros SET
    layout_exportacao_dados = 1, roteirizar_pedidos = 'F', roteirizar_pedidos_filtro = 'T',
    caminho_gravacao_arquivo_exp = '/srv/roteirizador/exporta', caminho_imp_ped_roteirizador = '/srv/roteirizador/importa',
    utiliza_monitoramento_viagem = 1, layout_integracao = 'R', caminho_exportacao_xml = '/srv/ravex/xml',
    temperatura_minima = -18, temperatura_maxima = 4, codigo_cancelamento = 9, tipo_monitoramento = 'DRI',
    web_service_usuario = 'frigorifico', web_service_senha = 'demo-ravex', web_service_host = 'ravex.invalid',
    web_service_url = 'https://ravex.invalid/ws', id_api_carga_pathfind = 904, id_api_carga_trafegus = 905,
    codigo_pgr_padrao = '1207', id_api_ravex = 908, id_api_apisul = 906, cnpj_embarcador_apisullog = '12345678000190',
    atualiza_status_pedido_jcom = 1, agrupa_pedidos = 1, integracao_cliente_jcom = 'P',
    integra_safe_trace = 1, usuario_safe_trace = 'matriz', senha_safe_trace = 'demo-safetrace',
    host_safe_trace = 'safetrace.invalid', url_safe_trace = 'https://safetrace.invalid/ws',
    destinatario_safe_trace = 'qualidade@frigorifico.invalid', id_auto_texto_safe_trace = 9,
    codigo_representante = 1, id_cliente_metragem = 1, id_cliente_funcionarios = 1, id_cliente_niveis = 1,
    bandejado = 1, id_publico_vendas = 1,
    ativar_integracao_multi_cte = 1, id_integracao_api_multi_cte = 907, codigo_filial_integ_multi_cte = '01',
    multicte_categoria = 502, multicte_comp_categoria = 501, multicte_objeto_custo = 1
 WHERE codigo_empresa = 1;
