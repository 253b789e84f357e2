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

-- The recomputations of the largest accumulated debt and the largest
-- exposure: here they only record what they were called with. A row in
-- FALHA makes them fail with its text, as the host's package may.
CREATE TABLE pkg_cliente_acumulo_debito.chamada (
    procedimento varchar(40) NOT NULL,
    cliente numeric,
    data_inicio date,
    data_fim date
);
CREATE TABLE pkg_cliente_acumulo_debito.falha (texto varchar(200) NOT NULL);

CREATE FUNCTION pkg_cliente_acumulo_debito.calcula_acumulo_cliente(p_cliente numeric, p_data_inicio date,
                                                                  p_data_fim date) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_falha varchar;
BEGIN
    INSERT INTO pkg_cliente_acumulo_debito.chamada VALUES ('CALCULA_ACUMULO_CLIENTE', p_cliente, p_data_inicio, p_data_fim);
    SELECT texto INTO v_falha FROM pkg_cliente_acumulo_debito.falha LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'ORA-20030: %', v_falha;
    END IF;
END
$$;

CREATE FUNCTION pkg_cliente_acumulo_debito.calcula_maior_exposicao(p_cliente numeric, p_data_base date)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_falha varchar;
BEGIN
    INSERT INTO pkg_cliente_acumulo_debito.chamada VALUES ('CALCULA_MAIOR_EXPOSICAO', p_cliente, p_data_base, NULL);
    SELECT texto INTO v_falha FROM pkg_cliente_acumulo_debito.falha LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'ORA-20030: %', v_falha;
    END IF;
END
$$;
