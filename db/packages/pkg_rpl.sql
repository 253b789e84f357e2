-- PKG_RPL: the replication-mode switch around writes that must not be replicated.
CREATE SCHEMA IF NOT EXISTS pkg_rpl;

INSERT INTO compat.session_state_key (key, initial_value) VALUES ('pkg_rpl.replication_mode', 0);

CREATE FUNCTION pkg_rpl.enable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT compat.state_set('pkg_rpl.replication_mode', 1) $$;

CREATE FUNCTION pkg_rpl.disable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT compat.state_set('pkg_rpl.replication_mode', 0) $$;
