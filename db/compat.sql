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
    -- The host's session date format DD/MM/YYYY: text reads day first,
    -- TO_CHAR of a date without a format gives that form.
    EXECUTE format('ALTER DATABASE %I SET DateStyle = ''ISO, DMY''', current_database());
    EXECUTE format('ALTER DATABASE %I SET orafce.nls_date_format = ''DD/MM/YYYY''', current_database());
    SET DateStyle = 'ISO, DMY';
    PERFORM set_config('orafce.nls_date_format', 'DD/MM/YYYY', false);
    -- No JIT compilation: see db/load.
    EXECUTE format('ALTER DATABASE %I SET jit = off', current_database());
    SET jit = off;
END $$;

-- The host concatenates NULL as an empty text, and numbers and dates as
-- their text (dates in the session's format). One operator per type beside
-- text, and none for two numbers, so that an untyped literal beside a number
-- (codigo || ' - ') is text. The empty text is NULL, so NULL || NULL is NULL.
CREATE FUNCTION compat.concat_null_as_empty(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT nullif(pg_catalog.textcat(coalesce(a, ''), coalesce(b, '')), '')
$$;
CREATE OPERATOR compat.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = compat.concat_null_as_empty);

CREATE FUNCTION compat.number_text(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(pg_catalog.trim_scale(v)::text, '') $$;
CREATE FUNCTION compat.value_text(v anynonarray) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT coalesce(v::text, '') $$;

-- A date as text without a format: the session's date format.
CREATE FUNCTION compat.session_date_format() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT coalesce(nullif(current_setting('orafce.nls_date_format', true), ''), 'DD/MM/YYYY')
$$;
CREATE FUNCTION compat.date_text(v timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT coalesce(pg_catalog.to_char(v, compat.session_date_format()), '')
$$;
CREATE FUNCTION compat.date_text(v timestamptz) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT coalesce(pg_catalog.to_char(v, compat.session_date_format()), '')
$$;

DO $$
DECLARE
    t text;
    as_text text;
BEGIN
    FOREACH t IN ARRAY ARRAY['numeric', 'integer', 'bigint', 'smallint', 'double precision',
                             'timestamp', 'timestamptz', 'date'] LOOP
        as_text := CASE WHEN t = 'numeric' THEN 'compat.number_text'
                        WHEN t IN ('timestamp', 'timestamptz', 'date') THEN 'compat.date_text'
                        ELSE 'compat.value_text' END;
        EXECUTE format($sql$CREATE FUNCTION compat.concat_null_as_empty(a text, b %1$s) RETURNS text
                        LANGUAGE sql STABLE PARALLEL SAFE AS
                        'SELECT nullif(pg_catalog.textcat(coalesce(a, ''''), %2$s(b)), '''')'$sql$, t, as_text);
        EXECUTE format($sql$CREATE FUNCTION compat.concat_null_as_empty(a %1$s, b text) RETURNS text
                        LANGUAGE sql STABLE PARALLEL SAFE AS
                        'SELECT nullif(pg_catalog.textcat(%2$s(a), coalesce(b, '''')), '''')'$sql$, t, as_text);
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
-- session that had the same process id: the process id and the session's
-- start time. session_init forms it once when the session starts and keeps
-- it in a setting, so a later SET ROLE changes nothing; a key that cannot be
-- formed whole is an error, never a shorter key.
CREATE FUNCTION compat.backend_session_key() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    started timestamptz;
BEGIN
    -- As the owner: the start time of a session is hidden from a role that
    -- is not the session's login user.
    SELECT a.backend_start INTO started FROM pg_stat_get_activity(pg_backend_pid()) a;
    IF started IS NULL THEN
        RAISE EXCEPTION 'the start time of this session cannot be read, so its session key cannot be formed'
            USING ERRCODE = '55000';
    END IF;
    RETURN pg_backend_pid()::text || '@' || extract(epoch FROM started)::text;
END $$;
REVOKE ALL ON FUNCTION compat.backend_session_key() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION compat.backend_session_key() TO PUBLIC;

CREATE FUNCTION compat.session_key() RETURNS text
LANGUAGE plpgsql STABLE PARALLEL RESTRICTED AS $$
DECLARE
    key text := current_setting('velmoro.session_key', true);
BEGIN
    -- A key of another process (a setting copied or reset) is formed anew.
    IF key IS NULL OR split_part(key, '@', 1) <> pg_backend_pid()::text THEN
        key := compat.backend_session_key();
        PERFORM set_config('velmoro.session_key', key, false);
    END IF;
    RETURN key;
END $$;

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
    UPDATE compat.server_clock SET offset_by = at OPERATOR(pg_catalog.-) localtimestamp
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
    PERFORM set_config('velmoro.session_key', compat.backend_session_key(), false);
    PERFORM compat.clear_session_rows();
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

-- The user of the running session (not this one) that holds a lock on
-- p_tabela and owns the transaction p_xid. A savepoint's transaction keeps
-- no lock of its own once released, so an id no session locks is taken as a
-- subtransaction: its top-level transaction is the newest one started
-- before it among the sessions holding a row lock on the table.
CREATE FUNCTION compat.usuario_transacao(p_tabela regclass, p_xid xid) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT upper(a.usename::text)
      FROM pg_stat_activity a
     WHERE a.pid <> pg_backend_pid() AND a.backend_xid IS NOT NULL
       AND a.backend_xid::text::bigint <= p_xid::text::bigint
       AND EXISTS (SELECT 1 FROM pg_locks t
                    WHERE t.pid = a.pid AND t.locktype = 'relation' AND t.relation = p_tabela AND t.granted
                      AND t.mode <> 'AccessShareLock')
     ORDER BY (a.backend_xid = p_xid) DESC, a.backend_xid::text::bigint DESC
     LIMIT 1
$$;

-- Who holds a row of p_tabela that another session waited for, from the
-- row's xmax: the user of the running session whose transaction (or one of
-- its subtransactions) last wrote or locked it. A row locked by several (a
-- FOR UPDATE and a foreign-key check, or two savepoints of one session)
-- carries a multixact: then the member with the strongest lock. Only a
-- session that holds a row lock on p_tabela counts, so an id that means
-- something else names nobody. NULL when the server knows no one.
CREATE FUNCTION compat.usuario_bloqueio(p_tabela regclass, p_xmax xid) RETURNS varchar
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_usuario varchar;
    v_membro record;
BEGIN
    IF p_xmax IS NULL OR p_xmax::text = '0' THEN
        RETURN NULL;
    END IF;
    -- A session's own transaction first: then the id is surely no multixact.
    SELECT upper(a.usename::text) INTO v_usuario
      FROM pg_stat_activity a
     WHERE a.backend_xid = p_xmax AND a.pid <> pg_backend_pid()
       AND EXISTS (SELECT 1 FROM pg_locks t
                    WHERE t.pid = a.pid AND t.locktype = 'relation' AND t.relation = p_tabela AND t.granted
                      AND t.mode <> 'AccessShareLock');
    IF v_usuario IS NOT NULL THEN
        RETURN v_usuario;
    END IF;
    BEGIN
        FOR v_membro IN
            SELECT m.xid FROM pg_get_multixact_members(p_xmax) m
             ORDER BY array_position(ARRAY['upd', 'nokeyupd', 'forupd', 'fornokeyupd', 'sh', 'keysh'], m.mode)
        LOOP
            v_usuario := compat.usuario_transacao(p_tabela, v_membro.xid);
            IF v_usuario IS NOT NULL THEN
                RETURN v_usuario;
            END IF;
        END LOOP;
    EXCEPTION WHEN OTHERS THEN
        -- Not a multixact the server keeps: a plain transaction id.
        v_usuario := NULL;
    END;
    RETURN compat.usuario_transacao(p_tabela, p_xmax);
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

-- ---------------------------------------------------------------------------
-- The host's semantics that the system's SQL relies on.
-- ---------------------------------------------------------------------------

-- NUMBER division: two whole numbers divide exactly (7/2 is 3.5). Found
-- before pg_catalog's integer division by the search path.

-- date - date is a number of days, with the time as fraction.
CREATE FUNCTION compat.days_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT extract(epoch FROM a OPERATOR(pg_catalog.-) b) OPERATOR(pg_catalog./) 86400
$$;
CREATE OPERATOR compat.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = compat.days_between);
-- orafce's own date - date counts on PostgreSQL's interval.
ALTER FUNCTION oracle.subtract(oracle.date, oracle.date) SET search_path = pg_catalog;

-- Empty text is NULL: SUBSTR past the end, GREATEST and LEAST with a NULL.
CREATE FUNCTION compat.substr(s text, start numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT nullif(oracle.substr(s, trunc(start)::integer), '') $$;
CREATE FUNCTION compat.substr(s text, start numeric, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT nullif(oracle.substr(s, trunc(start)::integer, trunc(len)::integer), '')
$$;
CREATE FUNCTION compat.substr(n numeric, start numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT compat.substr(compat.number_text(n), start) $$;
CREATE FUNCTION compat.substr(n numeric, start numeric, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT compat.substr(compat.number_text(n), start, len) $$;

CREATE FUNCTION compat.greatest(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT max(x) FROM unnest(v) x) END
$$;
CREATE FUNCTION compat.least(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT min(x) FROM unnest(v) x) END
$$;

-- NVL of two untyped values (NVL(NULL, 'x'), NVL(:p, 'x')) is text.
CREATE FUNCTION compat.nvl(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(a, b) $$;

-- Implicit conversions: text compared with a number reads as a number, text
-- compared with a date reads as a date (day first); a number in UPPER,
-- LOWER or LIKE is its text.
CREATE FUNCTION compat.text_number(v text) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT trim(v)::numeric $$;
CREATE FUNCTION compat.text_date(v text) RETURNS timestamp
LANGUAGE sql STABLE STRICT PARALLEL SAFE AS $$ SELECT v::timestamp $$;

CREATE FUNCTION compat.upper(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT nullif(compat.number_text(v), '') $$;
CREATE FUNCTION compat.lower(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT nullif(compat.number_text(v), '') $$;

DO $$
DECLARE
    t text;
    op text;
    other text;
    convert text;
    pair text;
    name text;
BEGIN
    -- Whole-number division.
    FOREACH t IN ARRAY ARRAY['smallint', 'integer', 'bigint'] LOOP
        FOREACH other IN ARRAY ARRAY['smallint', 'integer', 'bigint'] LOOP
            EXECUTE format($sql$CREATE FUNCTION compat.number_divide(a %s, b %s) RETURNS numeric
                            LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
                            'SELECT a::numeric OPERATOR(pg_catalog./) b::numeric'$sql$, t, other);
            EXECUTE format('CREATE OPERATOR compat./ (LEFTARG = %s, RIGHTARG = %s, FUNCTION = compat.number_divide)',
                           t, other);
        END LOOP;
    END LOOP;
    -- Comparisons of text with a number or a date.
    FOREACH t IN ARRAY ARRAY['numeric', 'timestamp'] LOOP
        convert := CASE t WHEN 'numeric' THEN 'compat.text_number' ELSE 'compat.text_date' END;
        FOREACH pair IN ARRAY ARRAY['eq =', 'ne <>', 'lt <', 'le <=', 'gt >', 'ge >='] LOOP
            name := split_part(pair, ' ', 1);
            op := split_part(pair, ' ', 2);
            EXECUTE format($sql$CREATE FUNCTION compat.%1$I(a text, b %2$s) RETURNS boolean
                            LANGUAGE sql STABLE PARALLEL SAFE AS
                            'SELECT %3$s(a) OPERATOR(pg_catalog.%4$s) b'$sql$,
                           'text_' || t || '_' || name, t, convert, op);
            EXECUTE format($sql$CREATE FUNCTION compat.%1$I(a %2$s, b text) RETURNS boolean
                            LANGUAGE sql STABLE PARALLEL SAFE AS
                            'SELECT a OPERATOR(pg_catalog.%4$s) %3$s(b)'$sql$,
                           t || '_text_' || name, t, convert, op);
            EXECUTE format('CREATE OPERATOR compat.%1$s (LEFTARG = text, RIGHTARG = %2$s, FUNCTION = compat.%3$I)',
                           op, t, 'text_' || t || '_' || name);
            EXECUTE format('CREATE OPERATOR compat.%1$s (LEFTARG = %2$s, RIGHTARG = text, FUNCTION = compat.%3$I)',
                           op, t, t || '_text_' || name);
        END LOOP;
    END LOOP;
END $$;


-- The host compares a number with a text pattern (NUMERO_PEDIDO LIKE '12%')
-- by the number's text; a NULL number matches no pattern.
CREATE FUNCTION compat.number_like(a numeric, b text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT pg_catalog.trim_scale(a)::text LIKE b $$;
CREATE OPERATOR compat.~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = compat.number_like);
-- A date beside a text pattern is its text in the session's date format.
CREATE FUNCTION compat.date_like(a timestamp, b text) RETURNS boolean
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT pg_catalog.to_char(a, compat.session_date_format()) LIKE b $$;
CREATE OPERATOR compat.~~ (LEFTARG = timestamp, RIGHTARG = text, FUNCTION = compat.date_like);

-- ---------------------------------------------------------------------------
-- Session scratch rows.
-- ---------------------------------------------------------------------------

-- The scratch tables: every table whose "sessao" column takes the session key.
CREATE FUNCTION compat.session_tables() RETURNS SETOF regclass
LANGUAGE sql STABLE AS $$
    SELECT a.attrelid::regclass
      FROM pg_catalog.pg_attribute a
      JOIN pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
      JOIN pg_catalog.pg_class c ON c.oid = a.attrelid
     WHERE a.attname = 'sessao' AND c.relkind = 'r' AND NOT a.attisdropped
       AND pg_catalog.pg_get_expr(d.adbin, d.adrelid) LIKE '%session_key()%'
$$;

-- Called when a session starts: what an earlier session on the same process
-- id left goes (the session's own rows stay: the host may have written them
-- before), and so do the rows of sessions that no longer run, so the tables
-- stay small. As the owner, because only it sees every session.
CREATE FUNCTION compat.clear_session_rows() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    t regclass;
    own text := compat.backend_session_key();
    live text[];
    purge boolean;
BEGIN
    -- One session purges at a time; the others only clear their own process id.
    purge := pg_try_advisory_xact_lock(hashtext('velmoro.clear_session_rows'));
    IF purge THEN
        SELECT array_agg(a.pid::text || '@' || extract(epoch FROM a.backend_start)::text)
          INTO live
          FROM pg_stat_get_activity(NULL) a
         WHERE a.backend_start IS NOT NULL;
    END IF;
    FOR t IN SELECT compat.session_tables() LOOP
        IF purge THEN
            EXECUTE format('DELETE FROM %s WHERE sessao <> ALL ($1)', t) USING live;
        ELSE
            EXECUTE format('DELETE FROM %s WHERE split_part(sessao, ''@'', 1) = $1 AND sessao <> $2', t)
                USING pg_backend_pid()::text, own;
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION compat.clear_session_rows() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION compat.clear_session_rows() TO PUBLIC;
