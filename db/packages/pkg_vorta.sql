-- PKG_VORTA: the session's current company and permission flags
-- (1 = forbidden). Package state survives a rollback.
CREATE SCHEMA pkg_vorta;

INSERT INTO compat.session_state_key (key, initial_value) VALUES
    ('pkg_vorta.empresa', NULL),
    ('pkg_vorta.no_insert', 0),
    ('pkg_vorta.no_update', 0),
    ('pkg_vorta.no_delete', 0);

CREATE FUNCTION pkg_vorta.set_empresa(p_empresa numeric) RETURNS void
LANGUAGE sql AS $$ SELECT compat.state_set('pkg_vorta.empresa', p_empresa::bigint) $$;

CREATE FUNCTION pkg_vorta.get_empresa() RETURNS numeric
LANGUAGE sql AS $$ SELECT compat.state_get('pkg_vorta.empresa')::numeric $$;

CREATE FUNCTION pkg_vorta.set_permissoes(p_no_insert numeric, p_no_update numeric, p_no_delete numeric)
RETURNS void LANGUAGE sql AS $$
    SELECT compat.state_set('pkg_vorta.no_insert', p_no_insert::bigint);
    SELECT compat.state_set('pkg_vorta.no_update', p_no_update::bigint);
    SELECT compat.state_set('pkg_vorta.no_delete', p_no_delete::bigint);
$$;

CREATE FUNCTION pkg_vorta.get_no_insert() RETURNS numeric
LANGUAGE sql AS $$ SELECT compat.state_get('pkg_vorta.no_insert')::numeric $$;
CREATE FUNCTION pkg_vorta.get_no_update() RETURNS numeric
LANGUAGE sql AS $$ SELECT compat.state_get('pkg_vorta.no_update')::numeric $$;
CREATE FUNCTION pkg_vorta.get_no_delete() RETURNS numeric
LANGUAGE sql AS $$ SELECT compat.state_get('pkg_vorta.no_delete')::numeric $$;
