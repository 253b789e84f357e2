-- What the host database does that PostgreSQL with orafce does not.
CREATE SCHEMA IF NOT EXISTS compat;

-- Search path of every session; database settings are not copied when a
-- database is cloned from a template, so clones call this again.
CREATE FUNCTION compat.apply_database_settings() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET search_path = "$user", public, oracle, compat, pg_catalog',
                   current_database());
    SET search_path = "$user", public, oracle, compat, pg_catalog;
END $$;

-- The host concatenates NULL as an empty text, and numbers and dates as
-- their text. One operator per type beside text, and none for two numbers,
-- so that an untyped literal beside a number (codigo || ' - ') is text.
CREATE FUNCTION compat.concat_null_as_empty(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.textcat(coalesce(a, ''), coalesce(b, '')) $$;
CREATE OPERATOR compat.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = compat.concat_null_as_empty);

CREATE FUNCTION compat.number_text(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(pg_catalog.trim_scale(v)::text, '') $$;
CREATE FUNCTION compat.value_text(v anynonarray) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT coalesce(v::text, '') $$;

DO $$
DECLARE
    t text;
    as_text text;
BEGIN
    FOREACH t IN ARRAY ARRAY['numeric', 'integer', 'bigint', 'smallint', 'double precision',
                             'timestamp', 'timestamptz', 'date'] LOOP
        as_text := CASE WHEN t = 'numeric' THEN 'compat.number_text' ELSE 'compat.value_text' END;
        EXECUTE format($sql$CREATE FUNCTION compat.concat_null_as_empty(a text, b %1$s) RETURNS text
                        LANGUAGE sql STABLE PARALLEL SAFE AS
                        'SELECT pg_catalog.textcat(coalesce(a, ''''), %2$s(b))'$sql$, t, as_text);
        EXECUTE format($sql$CREATE FUNCTION compat.concat_null_as_empty(a %1$s, b text) RETURNS text
                        LANGUAGE sql STABLE PARALLEL SAFE AS
                        'SELECT pg_catalog.textcat(%2$s(a), coalesce(b, ''''))'$sql$, t, as_text);
        EXECUTE format('CREATE OPERATOR compat.|| (LEFTARG = text, RIGHTARG = %1$s, FUNCTION = compat.concat_null_as_empty)', t);
        EXECUTE format('CREATE OPERATOR compat.|| (LEFTARG = %1$s, RIGHTARG = text, FUNCTION = compat.concat_null_as_empty)', t);
    END LOOP;
END $$;

-- USER and UID as the host gives them: the login in upper case, a number.
CREATE FUNCTION compat.session_user_upper() RETURNS text
LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text) $$;
CREATE FUNCTION compat.session_uid() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT oid::integer FROM pg_roles WHERE rolname = session_user $$;

-- A key that tells this session apart from every other, also from an earlier
-- session that had the same process id.
CREATE FUNCTION compat.session_key() RETURNS text
LANGUAGE sql STABLE PARALLEL RESTRICTED AS $$
    SELECT pg_backend_pid()::text || '@' || extract(epoch FROM backend_start)::text
      FROM pg_stat_get_activity(pg_backend_pid())
$$;

-- The server clock (SYSDATE); tests move it with set_server_clock.
CREATE TABLE compat.server_clock (
    one_row boolean PRIMARY KEY DEFAULT true CHECK (one_row),
    offset_by interval NOT NULL DEFAULT '0'
);
INSERT INTO compat.server_clock DEFAULT VALUES;

CREATE FUNCTION compat.sysdate() RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
    SELECT (localtimestamp + offset_by)::timestamp(0) FROM compat.server_clock
$$;

CREATE FUNCTION compat.set_server_clock(at timestamp) RETURNS void
LANGUAGE sql AS $$
    UPDATE compat.server_clock SET offset_by = at - localtimestamp
$$;

CREATE FUNCTION compat.reset_server_clock() RETURNS void
LANGUAGE sql AS $$ UPDATE compat.server_clock SET offset_by = '0' $$;

-- Package state: what a server-side package keeps for a session. It must
-- survive a rollback, as the host's package variables do, so it lives in
-- temporary sequences (setval is not transactional). Packages register
-- their keys; session_init creates them outside any transaction block.
CREATE TABLE compat.session_state_key (
    key text PRIMARY KEY CHECK (key ~ '^[a-z0-9_.]+$'),
    initial_value bigint
);

CREATE FUNCTION compat.state_sequence(key text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_catalog.textcat('velmoro_state_', replace(key, '.', '__')) $$;

CREATE FUNCTION compat.state_ensure(key text) RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
    created boolean := false;
    initial bigint;
BEGIN
    IF to_regclass('pg_temp.' || quote_ident(compat.state_sequence(key))) IS NULL THEN
        EXECUTE format('CREATE TEMPORARY SEQUENCE %I MINVALUE %s MAXVALUE %s',
                       compat.state_sequence(key), -9223372036854775808, 9223372036854775807);
        -- The session may switch to an application role after this; other
        -- sessions can never reach a temporary object, so the grant stays private.
        EXECUTE format('GRANT SELECT, UPDATE, USAGE ON SEQUENCE pg_temp.%I TO PUBLIC', compat.state_sequence(key));
        SELECT k.initial_value INTO initial FROM compat.session_state_key k WHERE k.key = state_ensure.key;
        IF initial IS NOT NULL THEN
            PERFORM setval(('pg_temp.' || quote_ident(compat.state_sequence(key)))::regclass, initial, true);
        END IF;
        created := true;
    END IF;
    RETURN created;
END $$;

CREATE FUNCTION compat.session_init() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    k text;
BEGIN
    FOR k IN SELECT key FROM compat.session_state_key LOOP
        PERFORM compat.state_ensure(k);
    END LOOP;
END $$;

CREATE FUNCTION compat.state_set(key text, value bigint) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    seq regclass;
BEGIN
    PERFORM compat.state_ensure(key);
    seq := ('pg_temp.' || quote_ident(compat.state_sequence(key)))::regclass;
    IF value IS NULL THEN
        PERFORM setval(seq, 0, false);
    ELSE
        PERFORM setval(seq, value, true);
    END IF;
END $$;

CREATE FUNCTION compat.state_get(key text) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    value bigint;
    called boolean;
BEGIN
    IF to_regclass('pg_temp.' || quote_ident(compat.state_sequence(key))) IS NULL THEN
        SELECT k.initial_value INTO value FROM compat.session_state_key k WHERE k.key = state_get.key;
        RETURN value;
    END IF;
    EXECUTE format('SELECT last_value, is_called FROM pg_temp.%I', compat.state_sequence(key))
        INTO value, called;
    RETURN CASE WHEN called THEN value END;
END $$;

-- ---------------------------------------------------------------------------
-- For the data layer's SQL translator.
-- ---------------------------------------------------------------------------

-- RAISE_APPLICATION_ERROR of the host's blocks; the message keeps the host's
-- numbered form ("ORA-20001: ...") so that callers can tell it apart.
CREATE FUNCTION compat.raise_application_error(code numeric, message text, keep_errors boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = 'ORA' || trunc(code)::bigint::text || ': ' || coalesce(message, ''),
                          ERRCODE = 'P0001';
END $$;

-- The host compares a number with a text pattern (NUMERO_PEDIDO LIKE '12%')
-- by the number's text.
CREATE FUNCTION compat.number_like(a numeric, b text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT compat.number_text(a) LIKE b $$;
CREATE OPERATOR compat.~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = compat.number_like);
