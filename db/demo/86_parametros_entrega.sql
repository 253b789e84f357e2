-- Demo data: what the sub-tabs "Data Entrega" and "Horário Digitação" of
-- "Pedido" and the tab "Certificado Inspeção Sanitária" of the parameters
-- detail window show for the head office: the general delivery-date week
-- with one region's exception, an exempt user, the order-entry hours with
-- one user's own hours, and a certificate observation. A product line and
-- delivery windows are there for the other forms of exception.
UPDATE vorta_fin.regiao_venda SET codigo_empresa = 1 WHERE codigo_empresa IS NULL;
UPDATE vorta_rh.funcionario SET codigo_empresa = 1 WHERE codigo_empresa IS NULL;
INSERT INTO vorta_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
    (1, 10, 'Bovinos'), (2, 20, 'Suínos'), (3, 30, 'Miúdos')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_ven.janela_entrega (id_janela_entrega, descricao, ativo) VALUES
    (1, 'Manhã (06:00 - 12:00)', 1), (2, 'Tarde (12:00 - 18:00)', 1), (3, 'Noturna', 0)
ON CONFLICT DO NOTHING;

UPDATE vorta_ven.parametros
   SET validar_data_entrega_pedido = 1,
       tipo_validacao_data_entrega = 'R',
       dias_maximo_entrega = 30,
       tipo_dias_maximo_entrega = 'C',
       ativa_horario_pedidos = 1,
       hora_inicial = '1899-12-30 06:00',
       hora_final = '1899-12-30 20:00',
       serie_certificado = 'A',
       graus_certificado = 4,
       vias_certificado = 3,
       informar_numero_sif = 1,
       imp_dt_prod_val_tp_conservacao = 0
 WHERE codigo_empresa = 1;

-- The general week (Sunday to Friday until 17:00, Saturday until 11:00) and
-- the same week, one day later on Fridays, for the region of Anápolis.
INSERT INTO vorta_ven.parametros_dt_entrega_ped (codigo_empresa, dia_semana, ate_horario, ate_numero_dias,
                                                 apos_horario, apos_numero_dias, sequencial_regiao_venda)
SELECT 1, d, CASE WHEN d = 7 THEN 11 ELSE 17 END / 24.0, CASE WHEN d = 7 THEN 2 ELSE 1 END,
       CASE WHEN d = 7 THEN 11 ELSE 17 END / 24.0, CASE WHEN d = 7 THEN 3 ELSE 2 END, r
  FROM generate_series(1, 7) d, (VALUES (NULL::numeric), (2)) regiao(r);
UPDATE vorta_ven.parametros_dt_entrega_ped SET ate_numero_dias = 2, apos_numero_dias = 3
 WHERE codigo_empresa = 1 AND sequencial_regiao_venda = 2 AND dia_semana = 6;
INSERT INTO vorta_ven.usuario_excecao_dt_entrega (codigo_empresa, usuario) VALUES (1, 'DEMO');

INSERT INTO vorta_ven.usuario_excecao_horario (codigo_empresa, usuario, horario_inicial, horario_final)
VALUES (1, 'ANA.COSTA', '1899-12-30 05:00', '1899-12-30 22:00');

INSERT INTO vorta_ven.parametros_obs_certificado (codigo_empresa, observacao_geral, observacao_corpo)
VALUES (1, 'Produto inspecionado pelo Serviço de Inspeção Federal.',
        'Conservar resfriado entre 0 °C e 4 °C. Transporte em veículo isotérmico.');
