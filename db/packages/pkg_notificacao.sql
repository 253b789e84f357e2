-- PKG_NOTIFICACAO: the database jobs of the sales parameters, on the host's
-- job queue (vorta.job_queue, seen as DBA_JOBS). Jobs are only stored: no
-- job runs here.
CREATE SCHEMA pkg_notificacao;

-- Removes the job; a number not in the queue changes nothing.
CREATE FUNCTION pkg_notificacao.drop_job_notificacao(p_job numeric) RETURNS void
LANGUAGE sql AS $$ DELETE FROM vorta.job_queue WHERE job = p_job $$;

-- Stores job p_job with its first run, the interval expression evaluated
-- after each run and its PL/SQL text. A number already in the queue is refused.
CREATE FUNCTION pkg_notificacao.criar_job_notificacao(p_job numeric, p_nextdate timestamp, p_interval varchar,
                                                      p_what varchar) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_job IS NULL THEN
        RAISE EXCEPTION 'ORA-20001: Número do job não informado.';
    END IF;
    IF EXISTS (SELECT 1 FROM vorta.job_queue WHERE job = p_job) THEN
        RAISE EXCEPTION 'ORA-20001: O job % já existe na fila.', p_job;
    END IF;
    INSERT INTO vorta.job_queue (job, what, next_date, "interval")
    VALUES (p_job, p_what, p_nextdate, p_interval);
END
$$;
