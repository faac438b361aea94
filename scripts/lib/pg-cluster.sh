# Sourced by the scripts that need a throw-away PostgreSQL cluster: one in a temporary folder,
# reached on a socket of its own (no TCP port), run as "nobody" when started as root, removed when
# the script ends.
#   pg_cluster_start [durable]
#                         starts it; sets pg_bin, pg_dir and pg_as (the prefix that runs as its user).
#                         Tests run it without waiting for the disk (nothing in it outlives them);
#                         "durable" keeps the server's own settings, as an office's server runs.
#   pg_cluster_uri DB     the address of database DB of the cluster
# The cluster is stopped and removed on the script's exit.

pg_cluster_start() {
    pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
    if [ -z "$pg_bin" ] || [ ! -x "$pg_bin/initdb" ]; then
        echo "$(basename "$0"): the PostgreSQL server is not installed (Debian package postgresql)" >&2
        exit 1
    fi
    pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pg-XXXXXX")
    pg_as=()
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody "$pg_dir"
        pg_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    fi
    trap pg_cluster_stop EXIT
    (cd "$pg_dir" && "${pg_as[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U velmora -A trust -E UTF8 \
        --locale=C.UTF-8 --no-sync >"$pg_dir/initdb.log")
    local options="-c listen_addresses='' -c unix_socket_directories='$pg_dir' -c max_connections=60"
    if [ "${1:-}" != durable ]; then
        options+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    fi
    (cd "$pg_dir" && "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -o "$options" \
        start >/dev/null)
}

pg_cluster_stop() {
    if [ -n "${pg_dir:-}" ]; then
        "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
        rm -rf "$pg_dir"
    fi
}

pg_cluster_uri() {
    echo "postgresql:///$1?host=$pg_dir&user=velmora"
}
