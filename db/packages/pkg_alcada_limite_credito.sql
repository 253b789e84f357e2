-- PKG_ALCADA_LIMITE_CREDITO: copying a company's credit-analysis rules to
-- its branches. Here it only records what it was called with; a row in
-- FALHA makes it fail with its text.
CREATE SCHEMA pkg_alcada_limite_credito;

CREATE TABLE pkg_alcada_limite_credito.chamada (
    codigo_empresa numeric,
    alcada_aprovar_avfinanceira numeric,
    aprovar_desbloqueio_inativos numeric,
    aprovar_desbloq_inadimplente numeric
);
CREATE TABLE pkg_alcada_limite_credito.falha (texto varchar(200) NOT NULL);

CREATE FUNCTION pkg_alcada_limite_credito.copiar_regras_analise_credito(
    p_codigo_empresa numeric, p_alcada_aprovar_avfinanceira numeric, p_aprovar_desbloqueio_inativos numeric,
    p_aprovar_desbloq_inadimplente numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_falha varchar;
BEGIN
    INSERT INTO pkg_alcada_limite_credito.chamada
    VALUES (p_codigo_empresa, p_alcada_aprovar_avfinanceira, p_aprovar_desbloqueio_inativos,
            p_aprovar_desbloq_inadimplente);
    SELECT texto INTO v_falha FROM pkg_alcada_limite_credito.falha LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'ORA-20031: %', v_falha;
    END IF;
END
$$;
