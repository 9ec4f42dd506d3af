#!/bin/sh
# The Windows build's TLS test peer, run on the build machine from under Wine (which starts Linux
# programs but cannot wait for them, so each step leaves a file to wait for):
#   tls_peer.sh certificates DIR       a fresh test CA and the server certificates of the tests,
#                                      then DIR/certificates.done
#   tls_peer.sh serve DIR PEM PORT ID  one TLS connection on a free port of 127.0.0.1 presenting
#                                      PEM (certificates, then key), relayed to 127.0.0.1:PORT in
#                                      the clear; DIR/ID.log names the port, DIR/ID.pid the process
#   tls_peer.sh stop DIR ID            ends what serve started, then DIR/ID.stopped
set -eu
command=$1
dir=$2
# Wine hands over its own output: keep none of it, so nothing waits on this process.
exec </dev/null >>"$dir/tls_peer.log" 2>&1

# new_key NAME [rsa]; sign NAME SUBJECT ISSUER EXTENSIONS (ISSUER "self" for a self-signed one).
# Whatever signs a certificate has an RSA key: Wine now and then refuses a valid ECDSA signature
# on a certificate ("certificate signature failure").
new_key() {
  if [ "${2:-}" = rsa ]; then
    openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$dir/$1.key"
  else
    openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$dir/$1.key"
  fi
}
sign() {
  printf '%s\n' "$4" >"$dir/$1.ext"
  if [ "$3" = self ]; then
    openssl req -new -x509 -key "$dir/$1.key" -subj "/CN=$2" -days 2 -set_serial "0x$(openssl rand -hex 8)" \
      -extensions v3 -config "$dir/$1.ext" -out "$dir/$1.crt"
  else
    openssl req -new -key "$dir/$1.key" -subj "/CN=$2" -out "$dir/$1.csr"
    openssl x509 -req -in "$dir/$1.csr" -CA "$dir/$3.crt" -CAkey "$dir/$3.key" -days 2 \
      -set_serial "0x$(openssl rand -hex 8)" -extensions v3 -extfile "$dir/$1.ext" -out "$dir/$1.crt"
  fi
}
ca='[v3]
basicConstraints=critical,CA:TRUE
keyUsage=critical,keyCertSign,cRLSign
subjectKeyIdentifier=hash'
server() {
  printf '[req]\ndistinguished_name=dn\n[dn]\n[v3]\nbasicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\nauthorityKeyIdentifier=keyid\n' "$1"
}

case $command in
certificates)
  # Names of this run's own: test processes side by side trust their CAs in one Wine prefix, and
  # a chain's issuer is looked up by name.
  run=$(openssl rand -hex 6)
  new_key ca rsa
  sign ca "Velmora Test CA $run" self "$(printf '[req]\ndistinguished_name=dn\n[dn]\n%s' "$ca")"
  new_key intermediate rsa
  sign intermediate "Velmora Test Intermediate $run" ca "$ca"
  # server PEMs: the certificate, any intermediate the server sends, then the key.
  for case in address:IP:127.0.0.1:ca named:DNS:localhost:ca other-name:DNS:updates.example.com:ca \
              self-signed:IP:127.0.0.1:self by-intermediate:IP:127.0.0.1:intermediate; do
    name=${case%%:*}
    issuer=${case##*:}
    altName=${case#*:}
    altName=${altName%:*}
    if [ "$issuer" = self ]; then new_key "$name" rsa; else new_key "$name"; fi
    sign "$name" "${altName#*:}" "$issuer" "$(server "$altName")"
    cat "$dir/$name.crt" "$dir/$name.key" >"$dir/$name.pem"
  done
  cat "$dir/by-intermediate.crt" "$dir/intermediate.crt" "$dir/by-intermediate.key" >"$dir/with-intermediate.pem"
  : >"$dir/certificates.done"
  ;;
serve)
  echo $$ >"$dir/$5.pid"
  # timeout: a peer nobody connects to ends on its own.
  exec timeout 60 socat -d -d "OPENSSL-LISTEN:0,bind=127.0.0.1,pf=ip4,reuseaddr,cert=$3,verify=0" \
    "TCP:127.0.0.1:$4" 2>"$dir/$5.log"
  ;;
stop)
  # It may have ended already, with its connection.
  kill "$(cat "$dir/$3.pid")" 2>/dev/null || true
  : >"$dir/$3.stopped"
  ;;
esac
