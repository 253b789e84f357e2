-- PKG_CLIENTE_ACUMULO_DEBITO: the largest-exposure job of a company, on the
-- same job queue as PKG_NOTIFICACAO's jobs (loaded after this file, hence
-- PL/pgSQL, whose calls resolve when they run).
CREATE SCHEMA pkg_cliente_acumulo_debito;

CREATE FUNCTION pkg_cliente_acumulo_debito.drop_job_maior_exposicao(p_job numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_notificacao.drop_job_notificacao(p_job);
END
$$;

CREATE FUNCTION pkg_cliente_acumulo_debito.criar_job_maior_exposicao(p_job numeric, p_nextdate timestamp,
                                                                    p_interval varchar, p_what varchar)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_notificacao.criar_job_notificacao(p_job, p_nextdate, p_interval, p_what);
END
$$;
