-- Demo data: the shared order-cancellation job. The branch cancels pending
-- orders at 06:00 on job 9001; the head office asks for 07:00, so its next
-- save asks whether the shared job should move.
UPDATE vorta_ven.parametros
   SET cancelar_aut_pedidos = 1, hr_execucao_job_cancel_pedido = 0.25, numero_job_cancel_pedido = 9001
 WHERE codigo_empresa = 2;
UPDATE vorta_ven.parametros
   SET cancelar_aut_pedidos = 1, hr_execucao_job_cancel_pedido = 7 / 24.0, numero_job_cancel_pedido = 9001
 WHERE codigo_empresa = 1;
INSERT INTO vorta.job_queue (job, what, next_date, "interval")
VALUES (9001, ' begin      VORTA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        end;             ',
        date_trunc('day', localtimestamp) + interval '1 day 6 hours', 'trunc(SYSDATE) + 1 +  0.25')
ON CONFLICT DO NOTHING;
