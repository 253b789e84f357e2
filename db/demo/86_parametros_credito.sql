-- Demo data: credit and collection. The head office and the branch share
-- the punctuality job (06:30, job 9002) and the largest-accumulation job
-- (05:00, job 9003), both of which have run; two approval levels with their
-- users, two credit-limit permissions of the head office (none of the demo
-- user's, whose order entry reads them), and the head
-- office taking part in credit and collection.
UPDATE vorta_ven.parametros
   SET ativa_politica_pontualidade = 1, hr_execucao_job_pontualidade = 6.5 / 24, numero_job_pontualidade = 9002,
       processa_maior_acumulo = 1, hr_execucao_maior_acumulo = 5 / 24.0, numero_job_maior_acumulo = 9003
 WHERE codigo_empresa IN (1, 2);
-- The analysis control itself stays off: the order entry reads it.
UPDATE vorta_ven.parametros
   SET alcada_aprovar_avfinanceira = 1,
       aprovar_desbloq_inadimplente = 2, aprovar_desbloqueio_inativos = 1
 WHERE codigo_empresa = 1;
INSERT INTO vorta.job_queue (job, what, last_date, next_date, "interval")
VALUES (9002, ' begin      vorta.pkg_vorta.Set_Empresa(1 ) ;      vorta_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente;     COMMIT;        end;             ',
        date_trunc('day', localtimestamp) + interval '6 hours 30 minutes',
        date_trunc('day', localtimestamp) + interval '1 day 6 hours 30 minutes', 'trunc(SYSDATE) + 1 +  0.270833333333333'),
       (9003, ' begin      vorta.pkg_vorta.Set_Empresa(1 ) ;      VORTA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, SYSDATE-1, SYSDATE-1);     COMMIT;        end;             ',
        date_trunc('day', localtimestamp) + interval '5 hours',
        date_trunc('day', localtimestamp) + interval '1 day 5 hours', 'trunc(SYSDATE) + 1 +  0.208333333333333')
ON CONFLICT DO NOTHING;

UPDATE vorta_fis.empresa SET participa_credito_cobranca = 1 WHERE codigo_empresa = 1;

INSERT INTO vorta_ven.alcada_limite_credito (id_alcada_limite_credito, valor_inicial, valor_final)
VALUES (nextval('vorta_ven.sq_alcada_limite_credito'), 0, 50000),
       (nextval('vorta_ven.sq_alcada_limite_credito'), 50000.01, 250000);
INSERT INTO vorta_ven.alcada_limite_credito_usuario (id_alcada_limite_credito_usuar, id_alcada_limite_credito,
                                                     usuario, operacao)
SELECT nextval('vorta_ven.sq_alcada_limite_credito_usuar'), a.id_alcada_limite_credito, u.usuario, u.operacao
  FROM vorta_ven.alcada_limite_credito a
  JOIN (VALUES (0::numeric, 'ANALISTA', 'A'), (50000.01, 'ANALISTA', 'V'), (50000.01, 'GERENTE', 'A'))
       AS u (valor_inicial, usuario, operacao) ON u.valor_inicial = a.valor_inicial;

INSERT INTO vorta_ven.permissao_analise_credito (usuario, codigo_empresa, solicitar_credito, aprovar_credito)
VALUES ('ANALISTA', 1, 1, 0), ('GERENTE', 1, 1, 1);
