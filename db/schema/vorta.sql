-- Schema VORTA: system-wide tables and the session scratch tables.
CREATE SCHEMA vorta;

-- Session scratch tables: one table each, seen through a view that shows a
-- session only its own rows. Rows survive commits and go with the session.
CREATE TABLE vorta.clausula_in_rows (
    sessao text NOT NULL DEFAULT compat.session_key(),
    chave numeric,
    numero numeric,
    caracter varchar(4000),
    data timestamp(0)
);
CREATE INDEX clausula_in_rows_sessao ON vorta.clausula_in_rows (sessao, chave);
CREATE VIEW vorta.clausula_in AS
    SELECT chave, numero, caracter, data FROM vorta.clausula_in_rows
     WHERE sessao = compat.session_key()
    WITH CHECK OPTION;

CREATE TABLE vorta.vorta_session_rows (
    sessao text NOT NULL DEFAULT compat.session_key(),
    name varchar(200),
    n_value numeric,
    c_value varchar(4000)
);
CREATE INDEX vorta_session_rows_sessao ON vorta.vorta_session_rows (sessao);
-- The host keeps the user's password here for a moment while a session
-- starts: users reach only their session's rows, through the view (the
-- table is revoked from them below). A barrier view, so a function of the
-- user's in a condition never sees rows of another session.
CREATE VIEW vorta.vorta_session WITH (security_barrier) AS
    SELECT name, n_value, c_value FROM vorta.vorta_session_rows
     WHERE sessao = compat.session_key()
    WITH CHECK OPTION;

-- The one row of system configuration.
CREATE TABLE vorta.config_vorta (
    one_row boolean PRIMARY KEY DEFAULT true CHECK (one_row),
    calculo_faturamento varchar(20)
);
INSERT INTO vorta.config_vorta (calculo_faturamento) VALUES ('METODO_C');

-- Per-user check-box preferences of a window, as INI text. One row per
-- user and window: the unique key keeps concurrent first saves from
-- inserting two rows.
CREATE SEQUENCE vorta.sq_preferencia_usuario;
CREATE TABLE vorta.preferencia_usuario (
    id_preferencia_usuario numeric PRIMARY KEY,
    username varchar(128) NOT NULL,
    form varchar(200) NOT NULL,
    preferencia bytea,
    CONSTRAINT preferencia_usuario_uk UNIQUE (username, form)
);

-- The session's language settings, run by the plug-ins after they connect.
-- Values travel typed, so only the default text form of a date matters here.
CREATE FUNCTION vorta.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('orafce.nls_date_format', 'DD/MM/YYYY', false)
$$;

-- The role that the plug-ins enable after opening a connection of their own
-- (SET ROLE). Roles belong to the whole server, so it is created only once.
-- Its rights cover what exists now and, by default, what the later files of
-- the load create.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'vorta_user') THEN
        CREATE ROLE vorta_user NOLOGIN;
    END IF;
END $$;
GRANT USAGE ON SCHEMA public, compat, vorta TO vorta_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA compat, vorta TO vorta_user;
REVOKE ALL ON vorta.vorta_session_rows FROM vorta_user, PUBLIC;
GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA compat, vorta TO vorta_user;
ALTER DEFAULT PRIVILEGES GRANT USAGE ON SCHEMAS TO vorta_user;
ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO vorta_user;
ALTER DEFAULT PRIVILEGES GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO vorta_user;

-- Taxpayer-registry answers kept for a day, by CNPJ exactly as queried and state.
CREATE TABLE vorta.cache_cadastro (
    cnpj varchar(30) NOT NULL,
    uf varchar(2) NOT NULL,
    xml varchar(4000),
    data timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX cache_cadastro_chave ON vorta.cache_cadastro (cnpj, uf);

-- The digits of a text.
CREATE FUNCTION vorta.so_numero(p_texto varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '') $$;

-- Order list and header rules: the configuration they read and the
-- companies the session may use.
ALTER TABLE vorta.config_vorta
    ADD COLUMN IF NOT EXISTS controla_numeracao_pedido numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS gerar_romaneio_pedido numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codigo_pais_empresa numeric DEFAULT 1058,
    ADD COLUMN IF NOT EXISTS moeda_estrangeira1 numeric,
    ADD COLUMN IF NOT EXISTS utiliza_pedido_plataforma varchar(1) DEFAULT '0';
CREATE TABLE IF NOT EXISTS vorta.empresas_permitidas (
    codigo_empresa numeric PRIMARY KEY
);

-- Order detail: the configuration its opening reads.
ALTER TABLE vorta.config_vorta
    ADD COLUMN IF NOT EXISTS multi_tabela_app_pedido numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS limite_itens_pedido numeric DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_replicacao_dados numeric(1),
    ADD COLUMN IF NOT EXISTS total_itens_nota numeric DEFAULT 0,
    ADD COLUMN IF NOT EXISTS forma_faturamento varchar(1);

-- Whether the session may work on a company: 1 for a permitted company, else 0.
CREATE OR REPLACE FUNCTION vorta.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM vorta.empresas_permitidas WHERE codigo_empresa = p_codigo_empresa)
                THEN 1 ELSE 0 END
$$;

-- Item entry: the commercial stock's version and the per-order commission.
ALTER TABLE vorta.config_vorta
    ADD COLUMN IF NOT EXISTS versao_estoque_comercial numeric DEFAULT 1,
    ADD COLUMN IF NOT EXISTS utiliza_comissao_pedido numeric(1) DEFAULT 0;
ALTER TABLE vorta.config_vorta
    ADD COLUMN IF NOT EXISTS utiliza_tabela_preco numeric(1),
    ADD COLUMN IF NOT EXISTS valor_unitario_tabela_preco varchar(1);

-- Item window: whether the export tab is switched off for the whole system.
ALTER TABLE vorta.config_vorta ADD COLUMN IF NOT EXISTS utiliza_exportacao numeric(1) DEFAULT 0;

-- Sales parameters: the registers its descriptions read, the hour text of a
-- day fraction and the host's job queue.
CREATE TABLE IF NOT EXISTS vorta.auto_texto (
    id_auto_texto numeric PRIMARY KEY,
    nome varchar(100),
    texto varchar(4000),
    id_processo_notificacao numeric,
    ativo numeric(1) DEFAULT 1
);
ALTER TABLE vorta.auto_texto ADD COLUMN IF NOT EXISTS assunto varchar(200);
CREATE TABLE IF NOT EXISTS vorta.modelo_documento (
    id_modelo_documento numeric PRIMARY KEY,
    descricao varchar(200)
);
CREATE TABLE IF NOT EXISTS vorta.modelo_documento_parametro (
    id_modelo_documento numeric NOT NULL,
    nome varchar(100) NOT NULL
);
-- One unit per company; DBLINK names the link to its own database.
CREATE TABLE IF NOT EXISTS vorta.unidade (
    codigo_unidade numeric PRIMARY KEY,
    codigo_empresa numeric UNIQUE,
    nome varchar(100),
    dblink varchar(100)
);
-- A fraction of a day as "HH:MM" (0.25 is 06:00); NULL stays NULL.
CREATE OR REPLACE FUNCTION vorta.converte_numero_em_horas(p_numero numeric) RETURNS varchar
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT lpad(div(m, 60)::text, 2, '0') OPERATOR(pg_catalog.||) ':'
           OPERATOR(pg_catalog.||) lpad(mod(m, 60)::text, 2, '0')
      FROM (SELECT round(p_numero * 1440)::bigint AS m) minutos
$$;
-- The host's job queue and the view its callers read. Only its shape lives
-- here; the scheduling packages write it.
CREATE TABLE IF NOT EXISTS vorta.job_queue (
    job numeric PRIMARY KEY,
    what varchar(4000),
    last_date timestamp(0),
    next_date timestamp(0),
    "interval" varchar(200)
);
-- OFFSET 0 keeps the view a subquery of its own: pulled up into a statement
-- it would be rewritten through every join of that statement, and the
-- parameters list joins it five times among some 140 joins.
CREATE OR REPLACE VIEW public.dba_jobs AS
    SELECT job, what, last_date, next_date, "interval" FROM vorta.job_queue OFFSET 0;
-- Numbers of the jobs the sales parameters create. It starts above 200001,
-- the due-title reminder's fixed number, so it never yields that one, and
-- two workstations never take the same number.
CREATE SEQUENCE IF NOT EXISTS vorta.seq_numero_job START WITH 200002 MINVALUE 200002;
-- The routines a default-blocking job may run: the job's text names one of
-- these, never a text of the user's own.
CREATE TABLE IF NOT EXISTS vorta.rotina_bloqueio_permitida (
    rotina varchar(200) PRIMARY KEY
);
INSERT INTO vorta.rotina_bloqueio_permitida (rotina)
VALUES ('VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA') ON CONFLICT DO NOTHING;

-- The parameters editor's switches of the ledger plan and the ICMS-ST paid in advance.
ALTER TABLE vorta.config_vorta
    ADD COLUMN IF NOT EXISTS plano_contas_unificado numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_icms_st_antecipado numeric(1) DEFAULT 0;
-- The database's users as the host's dictionary shows them: the roles, in
-- upper case; a role that can log in is open, and every user's default
-- tablespace is USERS.
CREATE OR REPLACE VIEW public.all_users AS
    SELECT upper(rolname::text)::varchar(128) AS username, oid::text::numeric AS user_id FROM pg_roles;
CREATE OR REPLACE VIEW public.dba_users AS
    SELECT upper(rolname::text)::varchar(128) AS username,
           (CASE WHEN rolcanlogin THEN 'OPEN' ELSE 'LOCKED' END)::varchar(32) AS account_status,
           'USERS'::varchar(30) AS default_tablespace
      FROM pg_roles;
-- The subject line of an auto text, which the due-date reminder's lookup shows.
ALTER TABLE vorta.auto_texto ADD COLUMN IF NOT EXISTS assunto varchar(200);

-- Sales parameters, billing: the notification processes of the auto texts,
-- the auto text's subject and message, and the CPF / CNPJ formatting the
-- lists of entities show.
CREATE TABLE IF NOT EXISTS vorta.processo_notificacao (
    id_processo_notificacao numeric PRIMARY KEY,
    descricao varchar(100)
);
ALTER TABLE vorta.auto_texto
    ADD COLUMN IF NOT EXISTS assunto varchar(200),
    ADD COLUMN IF NOT EXISTS mensagem varchar(4000);
-- The digits of a document in its mask; a text of another length comes back as it is.
CREATE OR REPLACE FUNCTION vorta.formata_cpf(p_cpf varchar) RETURNS varchar
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(d) = 11
                THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
                ELSE p_cpf END
      FROM (SELECT regexp_replace(coalesce(p_cpf, ''), '[^0-9]', '', 'g') AS d) s
$$;
CREATE OR REPLACE FUNCTION vorta.formata_cnpj(p_cnpj varchar) RETURNS varchar
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(d) = 14
                THEN substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' || substr(d, 9, 4)
                     || '-' || substr(d, 13, 2)
                ELSE p_cnpj END
      FROM (SELECT regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g') AS d) s
$$;

-- The log of parameter changes: one row per changed value, with the key of
-- the changed row ('CODIGO_EMPRESA: 1'), the new value, when and by whom.
CREATE TABLE IF NOT EXISTS vorta.parametro_log (
    id_parametro_log bigserial PRIMARY KEY,
    nome_tabela varchar(60) NOT NULL,
    nome_campo varchar(60) NOT NULL,
    chave_tabela varchar(200) NOT NULL,
    valor_atual text,
    data_alteracao timestamp(0) NOT NULL DEFAULT compat.sysdate(),
    usuario varchar(30) DEFAULT compat.session_user_upper()
);
CREATE INDEX IF NOT EXISTS parametro_log_chave ON vorta.parametro_log (nome_tabela, nome_campo, chave_tabela);
