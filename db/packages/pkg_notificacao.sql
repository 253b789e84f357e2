-- PKG_NOTIFICACAO: the database jobs of the sales parameters, on the host's
-- job queue (vorta.job_queue, seen as DBA_JOBS).
CREATE SCHEMA pkg_notificacao;

-- Removes the job; a number not in the queue changes nothing.
CREATE FUNCTION pkg_notificacao.drop_job_notificacao(p_job numeric) RETURNS void
LANGUAGE sql AS $$ DELETE FROM vorta.job_queue WHERE job = p_job $$;
