-- PKG_INCONSISTENCIA_CONTABIL: the accounting inconsistencies of the
-- operation in progress. The accounting collects them (registra) before it
-- raises its CTB_ONLINE error; grava_inconsistencia writes the collected ones
-- into VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO and zera_inconsistencia
-- forgets them. Everything here belongs to the calling session only.
CREATE SCHEMA pkg_inconsistencia_contabil;

CREATE TABLE pkg_inconsistencia_contabil.pendente_rows (
    sessao text NOT NULL DEFAULT compat.session_key(),
    ordem bigserial,
    codigo_empresa numeric,
    data timestamp(0),
    chave varchar(100),
    especie varchar(20),
    documento varchar(60),
    descricao_erro varchar(4000)
);
CREATE INDEX pendente_rows_sessao ON pkg_inconsistencia_contabil.pendente_rows (sessao);

CREATE FUNCTION pkg_inconsistencia_contabil.registra(
    p_codigo_empresa numeric, p_data timestamp, p_chave text, p_especie text,
    p_documento text, p_descricao_erro text) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO pkg_inconsistencia_contabil.pendente_rows
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro)
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    INSERT INTO vorta_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM pkg_inconsistencia_contabil.pendente_rows
     WHERE sessao = compat.session_key()
     ORDER BY ordem
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    DELETE FROM pkg_inconsistencia_contabil.pendente_rows WHERE sessao = compat.session_key()
$$;
