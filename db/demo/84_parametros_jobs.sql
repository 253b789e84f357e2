-- Demo data: the shared order-cancellation job. Both companies cancel
-- pending orders at 06:00 on job 9001, as a shared job keeps one hour and
-- one number in every company that has it on.
UPDATE vorta_ven.parametros
   SET cancelar_aut_pedidos = 1, hr_execucao_job_cancel_pedido = 0.25, numero_job_cancel_pedido = 9001
 WHERE codigo_empresa IN (1, 2);
INSERT INTO vorta.job_queue (job, what, next_date, "interval")
VALUES (9001, ' begin      VORTA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        end;             ',
        date_trunc('day', localtimestamp) + interval '1 day 6 hours', 'trunc(SYSDATE) + 1 +  0.25')
ON CONFLICT DO NOTHING;
