#!/usr/bin/env bash
# A game played together over a bad network, inside two network namespaces this script makes
# (and removes): the host in one, two guests in the other, joined by a vde wire that delays
# each packet 0 to 100 ms (so packets come out of order) and doubles a few, and nftables
# dropping 10% of the UDP packets each namespace takes in. No packet leaves the namespaces.
# At the end every guest's last view of the level must equal the host's slot file.
#   bad-network.sh BINARY WORKDIR
# Exit status 0 when the levels agree, 77 (with a line saying why) when this machine cannot
# make namespaces, anything else on a fault.
set -u
bin=${1:?usage: bad-network.sh BINARY WORKDIR}
work=${2:?usage: bad-network.sh BINARY WORKDIR}
skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "making network namespaces needs root"
for tool in ip nft vde_switch wirefilter; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done

host_ns=tgh$$
guest_ns=tgg$$
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  switches=()
  for f in "$work"/sw*.pid; do [ -f "$f" ] && switches+=("$(cat "$f")"); done
  for p in "${switches[@]}"; do kill "$p" 2>/dev/null; done
  # A switch takes a second or so to end and removes its pid file as it does: wait for that
  # (3 s at most), so the test's folder is not taken away under it.
  for _ in $(seq 30); do
    alive=0
    for p in "${switches[@]}"; do kill -0 "$p" 2>/dev/null && alive=1; done
    [ "$alive" = 0 ] && break
    sleep 0.1
  done
  ip netns del "$host_ns" 2>/dev/null
  ip netns del "$guest_ns" 2>/dev/null
  exec 3>&- 2>/dev/null
}
trap cleanup EXIT
ip netns add "$host_ns" 2>/dev/null || skip "this machine does not let network namespaces be made"
ip netns add "$guest_ns" || exit 1

address=(10.28.0.1 10.28.0.2)
i=0
for ns in "$host_ns" "$guest_ns"; do
  ip -n "$ns" link set lo up
  ip -n "$ns" tuntap add dev tap0 mode tap
  ip -n "$ns" addr add "${address[$i]}/24" dev tap0
  ip -n "$ns" link set tap0 up
  ip netns exec "$ns" vde_switch --daemon --hub --tap tap0 --sock "$work/sw$i" --pidfile "$work/sw$i.pid" \
    </dev/null >"$work/sw$i.log" 2>&1 || exit 1
  ip netns exec "$ns" nft -f - <<NFT || exit 1
table inet tgloss {
  chain in {
    type filter hook input priority 0; policy accept;
    meta l4proto udp numgen random mod 100 < 10 counter drop
  }
}
NFT
  i=$((i + 1))
done
for i in $(seq 50); do [ -S "$work/sw0/ctl" ] && [ -S "$work/sw1/ctl" ] && break; sleep 0.1; done
# The wire between the two switches: 50 +- 50 ms each way, 2% of packets twice. Its standard
# input stays open (a fifo this script holds), or it would end.
mkfifo "$work/wire.in"
exec 3<>"$work/wire.in"
wirefilter -v "$work/sw0:$work/sw1" -d 50+50 -D 2 <&3 >"$work/wire.log" 2>&1 &
pids+=($!)
sleep 0.5

mkdir -p "$work/host" "$work/ada" "$work/bo"
printf 'Farm|Sheep|0Q0Q-10|15|11.0.0,11.1.0,11.2.0,11.3.0,130.3.3,' >"$work/host/SaveFileSlot0_json.txt"
ip netns exec "$host_ns" "$bin" --headless --data-dir "$work/host" --scene 1 --host --port 47290 \
  --join-code 135790 --frames 6000 --log "$work/host.log" >"$work/host.out" 2>&1 &
host_pid=$!
pids+=($host_pid)
for i in $(seq 100); do grep -q "on port 47290" "$work/host.log" 2>/dev/null && break; sleep 0.05; done

cat >"$work/ada.txt" <<'REPLAY'
80 click DrawModeToggle
84 click PaletteSlot1
88 click BrushSize3
92 mouse down 270 480
93 mouse move 302 480
94 mouse move 334 480
95 mouse move 366 480
96 mouse up 366 480
110 click PaletteSlot2
114 mouse down 200 700
115 mouse move 232 700
116 mouse up 232 700
150 click UndoButton
REPLAY
cat >"$work/bo.txt" <<'REPLAY'
80 mouse down 318 592
81 mouse up 318 592
90 click DrawModeToggle
94 click PaletteSlot5
100 mouse down 430 700
101 mouse move 462 700
102 mouse move 494 700
103 mouse up 494 700
REPLAY
status=0
for who in ada bo; do
  ip netns exec "$guest_ns" "$bin" --headless --data-dir "$work/$who" --join 10.28.0.1:47290 --join-code 135790 \
    --player-name "$who" --replay "$work/$who.txt" --frames 480 --log "$work/$who.log" >"$work/$who.out" 2>&1 &
  eval "${who}_pid=$!"
  pids+=($!)
done
wait "$ada_pid" || { echo "ada's run failed:"; tail -3 "$work/ada.out"; status=1; }
wait "$bo_pid" || { echo "bo's run failed:"; tail -3 "$work/bo.out"; status=1; }
# The host plays on until both guests are done (a slow join over the lossy wire starts a
# guest's frames late), then quits as a player's quit does, saving its slot.
kill -TERM "$host_pid"
wait "$host_pid" || { echo "the host's run failed:"; tail -3 "$work/host.out"; status=1; }
[ $status = 0 ] || exit 1

entries() { sed 's/^\(.*|\)*//' ; }
saved=$(entries <"$work/host/SaveFileSlot0_json.txt")
for who in ada bo; do
  seen=$(grep -a "guest level as last seen:" "$work/$who.log" | tail -1 | sed 's/^.*guest level as last seen://' | entries)
  if [ "$seen" != "$saved" ]; then
    echo "$who's level differs from the host's:"
    echo " host: ${saved:0:300}"
    echo " $who: ${seen:0:300}"
    status=1
  fi
done
case "$saved" in *"10.2.0,"*) ;; *) echo "Ada's sand is not in the host's level: $saved"; status=1 ;; esac
case "$saved" in *"133.3.3,"*) ;; *) echo "Bo's open door is not in the host's level: $saved"; status=1 ;; esac
case "$saved" in *"13."*) echo "Ada's undone water is in the host's level: $saved"; status=1 ;; esac
for ns in "$host_ns" "$guest_ns"; do
  echo "dropped on the way into $ns: $(ip netns exec "$ns" nft list ruleset | grep -o "packets [0-9]*" | head -1)"
done
exit $status
